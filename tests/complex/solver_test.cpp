/*
 * Searches zeros of the difference between the two sides of an equation and checks the points
 * found against the known solutions. A SolverState carries the equation and the current point: it
 * is made by solver_for, needs a start, is moved by search and is then judged by is_solved. As one
 * start may lead nowhere, solution_of repeats these steps.
 */
#include "complex/solver.h"

#include <gtest/gtest.h>

#include <random>

#include "complex/proposition.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

SolverState solver_for(std::string_view equation) {
  const Outcome<Proposition> proposition = translate_proposition(equation);
  EXPECT_TRUE(proposition.ok()) << equation;
  return {proposition.value.difference};
}

void search(SolverState& solver) {
  // The search goes on while the callback returns true, so the limit keeps a hopeless equation
  // from running forever.
  iterate_solver(solver, [](int count) { return count < 100000; });
}

std::optional<Complex> solution_of(std::string_view equation, int attempts = 100) {
  SolverState solver = solver_for(equation);
  while (attempts-- > 0) {
    start_solver_at_random(solver);
    search(solver);
    if (is_solved(solver)) return solver.point;
  }
  return std::nullopt;
}

TEST(ComplexSolver, FindsRootsToAllShownDecimals) {
  // Each function measures how far the point is from a solution. For abs(x)=x it is -x, because
  // any point with x not below 0 solves the equation.
  const std::pair<const char*, Extended (*)(Complex)> cases[] = {
      {"z^3=1", [](Complex z) { return std::abs(z * z * z - 1.0L); }},
      {"exp(z)=-1", [](Complex z) { return std::abs(std::exp(z) + 1.0L); }},
      {"(1+i)*z=3", [](Complex z) { return std::abs(z - Complex(1.5L, -1.5L)); }},
      {"(z-2+i)^20=0", [](Complex z) { return std::abs(z - Complex(2, -1)); }},
      {"z/1000000=1E-3", [](Complex z) { return std::abs(z - 1000.0L); }},
      {"z+2*z_=3+i", [](Complex z) { return std::abs(z - Complex(1, -1)); }},
      {"abs(z-1)=2", [](Complex z) { return std::abs(std::abs(z - 1.0L) - 2); }},
      {"abs(x)=x", [](Complex z) { return -z.real(); }},
  };
  for (const auto& [equation, error] : cases) {
    const std::optional<Complex> z = solution_of(equation);
    ASSERT_TRUE(z) << equation;
    EXPECT_LT(error(*z), 1e-6L) << equation;
  }
}

TEST(ComplexSolver, OneSearchIsEnoughForACubeRoot) {
  SolverState solver = solver_for("z^3=1");
  for (int i = 0; i < 100; ++i) {
    // The starts move outward from radius 2 to 11.9 while turning by one radian each time, so they
    // approach the roots from all around.
    start_solver_at(solver, std::polar(2 + i / 10.0L, 0.1L + i));
    search(solver);
    EXPECT_TRUE(is_solved(solver)) << i;
  }
}

TEST(ComplexSolver, SolvesRandomPolynomialEquations) {
  std::mt19937 random(3);
  for (int i = 0; i < 40; ++i) {
    std::vector<Complex> roots;
    std::string text = "1";
    for (int degree = 1 + i % 5; degree > 0; --degree) {
      const unsigned x = random() % 20;
      const unsigned y = random() % 20;
      // The divisor -3 matches the sign in the text: z-x/7+y/3*i is zero at x/7-y/3*i.
      roots.emplace_back(x / 7.0L, y / -3.0L);
      text += concat("*(z-", x, "/7+", y, "/3*i)");
    }
    const std::optional<Complex> z = solution_of(text + "=0");
    ASSERT_TRUE(z) << text;
    EXPECT_TRUE(std::ranges::any_of(roots, [&](Complex r) { return std::abs(r - *z) < 1e-6L; }));
  }
}

TEST(ComplexSolver, AValueThatIsMerelySmallIsNoSolution) {
  // The values of exp(z) and 1/z come as close to 0 as one likes but never reach it, and ln(z-z)
  // has no value anywhere.
  for (const char* equation : {"abs(z)=-1", "exp(z)=0", "exp(z^2)=0", "1/z=0", "ln(z-z)=1"}) {
    EXPECT_EQ(solution_of(equation, 20), std::nullopt) << equation;
  }
  SolverState solver = solver_for("z^3=0");
  // Here z^3 is 0.000027, which is small but not yet a solution; the search has to go on to the
  // zero.
  start_solver_at(solver, 0.03L);
  EXPECT_FALSE(is_solved(solver));
  search(solver);
  EXPECT_TRUE(is_solved(solver));
  EXPECT_LT(std::abs(solver.point), 1e-6L);
}

}  // namespace
}  // namespace orvalto::zeta
