#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "deq/exact/linear_problem.h"
#include "engine/numeric/elimination.h"
#include "kit/text/term_text.h"
#include "platform/text.h"
#include "tests/deq/text_series.h"
#include "tests/deq/typed_problem.h"

namespace orvalto::deq {
namespace {

using testing::ContainsRegex;
using testing::Not;

// A number that should have been 0.
constexpr const char* NOISE = "E-[0-9][0-9]";

// Of the terms of an equation: what five decimals in a text can account for.
constexpr Extended TEXT_ROUNDING = 2e-3L;

OdeState equation(const Texts& row) {
  return typed_linear(ProblemType::LinearEquation, {row});
}
OdeState system(const std::vector<Texts>& rows) {
  return typed_linear(ProblemType::LinearSystem, rows);
}

Texts shown_solution(OdeState& state) {
  return compute_general_solution(state).solution.value_or(ExactSolution()).texts;
}

Extended value_of(std::string_view text, Extended x = 0) {
  return derivatives_of_text(text, x)[0];
}

// The shown y, y', ... or y, z, u at x, followed by the derivative of each.
std::vector<Extended> shown_state(const OdeState& state, Extended x,
                                  std::span<const Extended> constants) {
  const int n = state.problem.order;
  const bool is_system = state.problem.is_system();
  std::vector<Extended> values(2 * n);
  for (int i = 0; i < n; ++i) {
    const Derivatives y =
        derivatives_of_text(state.exact.solution->texts[is_system ? i : 0], x, constants);
    values[i] = y[is_system ? 0 : i];
    values[n + i] = y[is_system ? 1 : i + 1];
  }
  return values;
}

void expect_satisfied(const OdeState& state, std::span<const Extended> constants) {
  const OdeProblem& problem = state.problem;
  const int n = problem.order;
  Extended residue = 0;
  Extended size = 0;
  for (const Extended x : {-0.9L, -0.2L, 0.4L, 1.1L}) {
    const std::vector<Extended> y = shown_state(state, x, constants);
    for (int i = 0; i < problem.equation_count(); ++i) {
      const Extended highest = problem.is_system() ? y[n + i] : y.back();
      Extended sum = value_of(problem.linear[i].inhomogeneity, x) - highest;
      for (int k = 0; k < n; ++k) {
        const Extended term = value_of(problem.linear[i].coefficients[k]) * y[k];
        sum += problem.is_system() ? term : -term;
        size = std::max({size, std::abs(term), std::abs(highest)});
      }
      residue = std::max(residue, std::abs(sum));
    }
  }
  EXPECT_LE(residue, TEXT_ROUNDING * size + 1e-12L);
}

// The particular solution and each basis solution must hold, and the basis must be independent.
void expect_general_solution(OdeState& state) {
  const Texts texts = shown_solution(state);
  ASSERT_FALSE(texts.empty());
  SCOPED_TRACE(testing::PrintToString(texts));
  for (const std::string& text : texts) EXPECT_THAT(text, Not(ContainsRegex(NOISE)));
  const int n = state.problem.order;
  const std::vector<Extended> none(n);
  expect_satisfied(state, none);

  const std::vector<Extended> particular = shown_state(state, 0, none);
  RealMatrix wronskian(n, n);
  for (int k = 0; k < n; ++k) {
    std::vector<Extended> constants(n);
    constants[k] = 1000;
    expect_satisfied(state, constants);
    const std::vector<Extended> y = shown_state(state, 0, constants);
    for (int i = 0; i < n; ++i) wronskian(i, k) = y[i] - particular[i];
  }
  EXPECT_TRUE(Elimination(wronskian, {.relative_bound = 1e-7L}).is_regular());
}

// With the constants as they are shown: the number `index` of shown_state must be `wanted`, to
// 1e-6 of the size of the values (of the particular solution where they are all 0), however
// large the constants that make it up.
void expect_conditions(const OdeState& state, const std::vector<std::pair<std::string, int>>& at,
                       const Texts& wanted) {
  const int n = state.problem.order;
  std::vector<Extended> constants;
  for (const std::string& text : state.exact.constant_texts) constants.push_back(value_of(text));
  Extended size = 0;
  Extended particular = 0;
  for (int i = 0; i < n; ++i) {
    size = std::max(size, std::abs(value_of(wanted[i])));
    const auto& [x, index] = at[i];
    particular = std::max(
        particular, std::abs(shown_state(state, value_of(x), std::vector<Extended>(n))[index]));
  }
  if (size == 0) size = particular;
  for (int i = 0; i < n; ++i) {
    const auto& [x, index] = at[i];
    EXPECT_NEAR(shown_state(state, value_of(x), constants)[index], value_of(wanted[i]),
                1e-6L * size)
        << testing::PrintToString(state.exact.solution->texts)
        << testing::PrintToString(state.exact.constant_texts);
  }
}

class RandomLinearProblems : public testing::Test {
 protected:
  int integer(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }

  static std::string fraction(Extended numerator, Extended denominator) {
    return concat(std::llround(numerator), '/', std::llround(denominator));
  }

  std::string polynomial(int degree) {
    std::string text = concat('(', integer(1, 9), "*x^", degree);
    for (int k = 0; k < degree; ++k) text += concat("+-"[integer(0, 1)], integer(0, 5), "*x^", k);
    return text + ')';
  }

  // Its roots are the returned ones divided by `scale`.
  std::vector<ComplexNumber> random_coefficients(int order, int scale, Texts& row) {
    std::vector<ComplexNumber> roots;
    Polynomial p{1};
    while (polynomial_degree(p) < order) {
      ComplexNumber root(integer(-3, 3), integer(0, 1) * integer(1, 3));
      if (!roots.empty() && integer(0, 2) == 0) root = roots.back();
      if (polynomial_degree(p) + 1 == order) root = root.real();
      roots.push_back(root);
      p = polynomial_product(p, root.imag() == 0
                                    ? Polynomial{-root.real(), 1}
                                    : Polynomial{std::norm(root), -2 * root.real(), 1});
    }
    for (int k = 0; k < order; ++k) row.push_back(fraction(p[k], std::pow(scale, order - k)));
    return roots;
  }

  // Half of the summands are resonant, and some equations get irrational roots.
  Texts random_equation() {
    const int scale = integer(1, 3);
    Texts row;
    const std::vector<ComplexNumber> roots = random_coefficients(integer(1, 5), scale, row);
    if (integer(0, 4) == 0) row[0] += "+1";
    std::string f = "0";
    for (int summands = integer(0, 3); summands > 0; --summands) {
      ComplexNumber exponent(integer(-3, 3), integer(0, 2));
      if (integer(0, 1) == 0) exponent = roots[integer(0, static_cast<int>(roots.size()) - 1)];
      const std::string bx = fraction(exponent.imag(), scale) + "*x)";
      f += concat("+exp(", fraction(exponent.real(), scale), "*x)*(", polynomial(integer(0, 2)),
                  "*cos(", bx, '-', polynomial(integer(0, 1)), "*sin(", bx, ')');
    }
    row.push_back(f);
    return row;
  }

  // Triangular with few different eigenvalues, or with a rotation, and then sheared.
  RealMatrix random_matrix(int n) {
    RealMatrix a(n, n);
    for (int i = 0; i < n; ++i) {
      a(i, i) = i > 0 && integer(0, 1) == 0 ? a(0, 0) : integer(-2, 2);
      for (int j = i + 1; j < n; ++j) a(i, j) = integer(-2, 2);
    }
    if (n > 1 && integer(0, 2) == 0) a(1, 0) = -a(0, 1) * integer(1, 2);
    for (int shears = n > 1 ? integer(0, 3) : 0; shears > 0; --shears) a = sheared(a);
    return a;
  }

  // S*A*S^-1 for a random shear S of integers.
  RealMatrix sheared(const RealMatrix& a) {
    const int n = a.rows();
    RealMatrix shear = RealMatrix::unit(n);
    RealMatrix inverse = shear;
    const int i = integer(0, n - 1);
    const int j = (i + integer(1, n - 1)) % n;
    inverse(i, j) = -(shear(i, j) = integer(-1, 1));
    return shear * a * inverse;
  }

  std::vector<Texts> random_system() {
    const int scale = std::array{1, 3, 10}[integer(0, 2)];
    const RealMatrix a = random_matrix(std::min(integer(1, 5), 3));
    std::vector<Texts> rows(a.rows());
    for (int i = 0; i < a.rows(); ++i) {
      for (int j = 0; j < a.rows(); ++j) rows[i].push_back(fraction(a(i, j), scale));
      const std::string f =
          concat(polynomial(integer(0, 2)), "*exp(", fraction(integer(-2, 2), scale), "*x)");
      rows[i].push_back(integer(0, 2) == 0 ? "0" : f);
    }
    return rows;
  }

  // Random values that are no unit vectors: integers from -5 to 5 at Xanf from -1 to 1, or with
  // `decimals` values such as -3.71 at Xanf such as 0.7. False when the constants cannot be shown.
  bool initial_values_met(OdeState& state, bool decimals = false) {
    const int n = state.problem.order;
    state.exact.conditions = Conditions::Initial;
    state.values.xanf = decimals ? fraction(integer(-20, 20), 10) : fraction(integer(-2, 2), 2);
    std::vector<std::pair<std::string, int>> at;
    for (int i = 0; i < n; ++i) {
      state.values.initial[i] =
          decimals ? fraction(integer(-500, 500), 100) : concat(integer(-5, 5));
      at.emplace_back(state.values.xanf, i);
    }
    const FitResult result = compute_constants(state);
    if (result == FitResult::NumberDomainLeft) return false;
    EXPECT_TRUE(constants_found(result)) << static_cast<int>(result);
    const Texts wanted(state.values.initial.begin(), state.values.initial.begin() + n);
    if (constants_found(result)) expect_conditions(state, at, wanted);
    return true;
  }
  void expect_initial_values_met(OdeState& state) { EXPECT_TRUE(initial_values_met(state)); }

  void expect_boundary_values_met(OdeState& state) {
    state.exact.conditions = Conditions::Boundary;
    const auto points = std::span(state.values.points).first(state.problem.order);
    int tenths = -6;
    std::vector<std::pair<std::string, int>> at;
    Texts wanted;
    for (PointTexts& point : points) {
      point = {fraction(tenths += 3, 10), concat(integer(-5, 5))};
      at.emplace_back(point.x, 0);
      wanted.push_back(point.y);
    }
    ASSERT_TRUE(constants_found(compute_constants(state)));
    expect_conditions(state, at, wanted);
  }

  static constexpr int COUNT = 400;
  std::mt19937 random_{12};
};

TEST_F(RandomLinearProblems, TheShownSolutionOfAnEquationHolds) {
  for (int i = 0; i < COUNT && !HasFailure(); ++i) {
    const Texts row = random_equation();
    SCOPED_TRACE(testing::PrintToString(row));
    OdeState state = equation(row);
    ASSERT_NO_FATAL_FAILURE(expect_general_solution(state));
    expect_initial_values_met(state);
    expect_boundary_values_met(state);
  }
}

TEST_F(RandomLinearProblems, TheShownSolutionOfASystemHolds) {
  for (int i = 0; i < COUNT && !HasFailure(); ++i) {
    const std::vector<Texts> rows = random_system();
    SCOPED_TRACE(testing::PrintToString(rows));
    OdeState state = system(rows);
    ASSERT_NO_FATAL_FAILURE(expect_general_solution(state));
    expect_initial_values_met(state);
  }
}

// With as many digits as a number in a formula may have.
std::string decimal(Extended value) {
  return formula_number(value, 9);
}

// What a right side exp(a*x)*(P*cos(b*x)+Q*sin(b*x)) may reach at x.
struct RightSideTerms {
  ComplexNumber exponent;
  std::vector<int> p;
  std::vector<int> q;

  std::string text() const {
    const auto polynomial = [](const std::vector<int>& c) {
      std::string sum = "(0";
      for (std::size_t k = 0; k < c.size(); ++k) {
        sum += concat(c[k] < 0 ? '-' : '+', std::abs(c[k]), "*x^", k);
      }
      return sum + ')';
    };
    const std::string bx = concat(decimal(exponent.imag()), "*x)");
    return concat("exp(", decimal(exponent.real()), "*x)*(", polynomial(p), "*cos(", bx, '+',
                  polynomial(q), "*sin(", bx, ')');
  }
  Extended envelope(Extended x) const {
    Extended size = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
      size += (std::abs(p[k]) + std::abs(q[k])) * std::pow(std::abs(x), k);
    }
    return size * std::exp(exponent.real() * x);
  }
};

class NearResonance : public RandomLinearProblems {
 protected:
  // 1e-5 to 1e-3 of the size of the value, either way.
  Extended nearby(Extended value) {
    const Extended digits = 3 + 2 * std::uniform_real_distribution<Extended>(0, 1)(random_);
    return value + (integer(0, 1) == 0 ? -1 : 1) * std::pow(10.0L, -digits) *
                       std::max(std::abs(value), 1.0L);
  }

  struct NearlyResonantEquation {
    Texts row;
    RightSideTerms f;
    Extended distance = 0;  // between the exponent and the root it is near
    Extended growth = 0;    // of the real parts of all exponents
  };

  // Roots are integers or integer pairs a±bi; either the exponent or one root is moved a little.
  NearlyResonantEquation random_nearly_resonant_equation() {
    std::vector<ComplexNumber> roots;
    for (int order = integer(1, 4), degree = 0; degree < order;) {
      const bool pair = degree + 2 <= order && integer(0, 1) == 0;
      roots.emplace_back(integer(-3, 3), pair ? integer(1, 3) : 0);
      degree += pair ? 2 : 1;
    }
    ComplexNumber& target = roots[integer(0, static_cast<int>(roots.size()) - 1)];
    ComplexNumber exponent = target;
    ComplexNumber& moved = integer(0, 1) == 0 ? target : exponent;
    if (moved.imag() != 0) {
      moved.imag(nearby(moved.imag()));
    } else {
      moved.real(nearby(moved.real()));
    }

    Polynomial p{1};
    Extended growth = std::abs(exponent.real());
    for (const ComplexNumber& root : roots) {
      p = polynomial_product(p, root.imag() == 0
                                    ? Polynomial{-root.real(), 1}
                                    : Polynomial{std::norm(root), -2 * root.real(), 1});
      growth = std::max(growth, std::abs(root.real()) + 1);
    }
    NearlyResonantEquation problem{{}, random_terms(exponent), std::abs(exponent - target), growth};
    for (int k = 0; k < polynomial_degree(p); ++k) problem.row.push_back(decimal(p[k]));
    problem.row.push_back(problem.f.text());
    return problem;
  }

  struct NearlyDefectiveSystem {
    std::vector<Texts> rows;
    Extended lambda = 0;
    Extended epsilon = 0;
    bool resonant = false;  // some right side has an exponent at or near the eigenvalues
  };

  // A Jordan block whose last diagonal entry is 1e-5 to 1e-7 off, at times sheared out of shape.
  // Epsilon lies between 10^-first and 10^-(first + decades): from 1e-5 down to 1e-7 unless said
  // otherwise.
  NearlyDefectiveSystem random_nearly_defective_system(Extended first = 5, Extended decades = 2) {
    const int n = integer(2, 3);
    NearlyDefectiveSystem problem{std::vector<Texts>(n), Extended(integer(-2, 2))};
    const Extended lambda = problem.lambda;
    const Extended epsilon = problem.epsilon =
        (integer(0, 1) == 0 ? -1 : 1) *
        std::pow(10.0L, -first - decades * std::uniform_real_distribution<Extended>(0, 1)(random_));
    RealMatrix a(n, n);
    for (int k = 0; k < n; ++k) {
      a(k, k) = lambda;
      if (k + 1 < n) a(k, k + 1) = std::array{1, 2, -1, 3}[integer(0, 3)];
    }
    if (n == 3) a(0, 2) = integer(-2, 2);
    a(n - 1, n - 1) = lambda + epsilon;
    if (integer(0, 1) == 0) a = sheared(a);
    // A right side at an eigenvalue has a particular solution whose terms for the nearby
    // eigenvalues nearly cancel, often more nearly than ten digits can follow.
    problem.resonant = integer(0, 3) == 0;
    const std::array<Extended, 3> exponents =
        problem.resonant ? std::array{lambda, lambda + epsilon, nearby(lambda)}
                         : std::array{lambda - 1, lambda + 2, lambda + 0.5L};
    for (int k = 0; k < n; ++k) {
      for (int j = 0; j < n; ++j) problem.rows[k].push_back(decimal(a(k, j)));
      const std::string f =
          concat(polynomial(integer(0, 1)), "*exp(", decimal(exponents[integer(0, 2)]), "*x)");
      problem.rows[k].push_back(integer(0, 2) == 0 ? "0" : f);
    }
    return problem;
  }

  RightSideTerms random_terms(ComplexNumber exponent) {
    RightSideTerms terms{exponent, {}, {}};
    for (int k = integer(0, 2); k >= 0; --k) {
      terms.p.push_back(integer(-3, 3));
      terms.q.push_back(exponent.imag() == 0 ? 0 : integer(-3, 3));
    }
    terms.p.back() += terms.p.back() == 0 && terms.q.back() == 0 ? 1 : 0;
    return terms;
  }

  // The shown particular solution, at x as far out as a resonant one would have drifted from the
  // right side by its own size: there L(y) must still be f.
  // `growth` bounds the real parts of all the exponents of the text.
  static void expect_particular_far_out(const OdeState& state, const RightSideTerms& f,
                                        Extended distance, Extended growth) {
    const int n = state.problem.order;
    const std::string& text = state.exact.solution->texts[0];
    const std::vector<Extended> none(n);
    for (const Extended reach : {0.3L, 1.0L, 3.0L}) {
      // Far enough, and still within the range of an extended real.
      const Extended x = std::min(reach / distance, 5000 / std::max(growth, 1e-3L));
      const Derivatives y = derivatives_of_text(text, x, none);
      Extended sum = y[n] - value_of(f.text(), x);
      Extended size = std::abs(y[n]);
      for (int k = 0; k < n; ++k) {
        const Extended term = value_of(state.problem.linear[0].coefficients[k]) * y[k];
        sum += term;
        size += std::abs(term);
      }
      EXPECT_LE(std::abs(sum), 1e-2L * f.envelope(x) + 1e-9L * size) << "x=" << x;
    }
  }
};

TEST_F(NearResonance, IsNoResonanceAndItsConstantsAreFound) {
  std::array<int, 3> refusals{};  // by the degree of the polynomial
  int constants_refused = 0;
  for (int i = 0; i < COUNT && !HasFailure(); ++i) {
    const NearlyResonantEquation problem = random_nearly_resonant_equation();
    SCOPED_TRACE(testing::PrintToString(problem.row));
    OdeState state = equation(problem.row);
    const SolveResult result = compute_general_solution(state);
    // Near resonance a polynomial times exp has a particular solution whose terms nearly cancel,
    // more nearly than the ten digits of a shown number can follow: the answer is then refused.
    if (result.fault == SolveFault::NumberDomainLeft) {
      ++refusals[problem.f.p.size() - 1];
      continue;
    }
    ASSERT_TRUE(result.solution.has_value()) << static_cast<int>(result.fault);
    expect_particular_far_out(state, problem.f, problem.distance, problem.growth);
    expect_satisfied(state, std::vector<Extended>(state.problem.order, 1));
    if (!initial_values_met(state)) ++constants_refused;
  }
  EXPECT_EQ(refusals[0], 0);
  EXPECT_LT(refusals[1], COUNT / 20);
  EXPECT_LT(constants_refused, COUNT / 20);
  RecordProperty("refused", testing::PrintToString(refusals));
  RecordProperty("constants refused", constants_refused);
}

// Each equation of y' = A*y + f at x, with the constants, to a part of the size of its terms: so
// small that a component dropped from a nearly defective solution shows. The shown numbers of a
// particular solution may miss the right sides by a little more.
void expect_system_holds(const OdeState& state, Extended x, std::span<const Extended> constants) {
  const OdeProblem& problem = state.problem;
  const int n = problem.order;
  std::vector<Derivatives> y(n);
  for (int i = 0; i < n; ++i)
    y[i] = derivatives_of_text(state.exact.solution->texts[i], x, constants);
  Extended right_sides = 0;
  for (int i = 0; i < n; ++i) right_sides += std::abs(value_of(problem.linear[i].inhomogeneity, x));
  for (int i = 0; i < n; ++i) {
    const Extended f = value_of(problem.linear[i].inhomogeneity, x);
    Extended residue = y[i][1] - f;
    Extended size = std::abs(y[i][1]) + std::abs(f);
    for (int j = 0; j < n; ++j) {
      const Extended term = value_of(problem.linear[i].coefficients[j]) * y[j][0];
      residue -= term;
      size += std::abs(term);
    }
    // The usual digits may be 2e-4 off in a small number, many digits leave ten.
    const Extended part = state.exact.solution->digits == Digits::Usual ? 3e-4L : 1e-8L;
    EXPECT_LE(std::abs(residue), part * size + 2e-5L * right_sides)
        << "x=" << x << " equation " << i + 1;
  }
}

// The particular solution and each basis solution.
void expect_solutions_hold(const OdeState& state, std::initializer_list<Extended> points) {
  const int n = state.problem.order;
  for (const Extended x : points) {
    expect_system_holds(state, x, std::vector<Extended>(n));
    for (int k = 0; k < n; ++k) {
      std::vector<Extended> constants(n);
      constants[k] = 1;
      expect_system_holds(state, x, constants);
    }
  }
}

TEST_F(NearResonance, NearlyDefectiveSystemsKeepEveryComponent) {
  std::array<int, 2> refusals{};  // of right sides away from the eigenvalues, and at them
  int constants_refused = 0;
  for (int i = 0; i < COUNT && !HasFailure(); ++i) {
    const NearlyDefectiveSystem problem = random_nearly_defective_system();
    SCOPED_TRACE(testing::PrintToString(problem.rows));
    OdeState state = system(problem.rows);
    const SolveResult result = compute_general_solution(state);
    if (result.fault == SolveFault::NumberDomainLeft) {
      ++refusals[problem.resonant ? 1 : 0];
      continue;
    }
    ASSERT_TRUE(result.solution.has_value()) << static_cast<int>(result.fault);
    const Extended far = 3 / std::abs(problem.epsilon);
    expect_solutions_hold(
        state, {-0.9L, 0.4L, 1.1L, std::min(far, 1000 / (std::abs(problem.lambda) + 1))});
    if (!initial_values_met(state)) ++constants_refused;
  }
  RecordProperty("refused", testing::PrintToString(refusals));
  RecordProperty("constants refused", constants_refused);
  EXPECT_EQ(refusals[0], 0);
}

// y, y', ... of an equation or the components of a system at `to`, from the initial values at
// `from`, by Runge-Kutta steps so small that their error is far below what is checked: an oracle
// apart from the exact solver.
std::vector<Extended> integrated(const OdeState& state, Extended from, Extended to) {
  const OdeProblem& problem = state.problem;
  const int n = problem.order;
  std::vector<std::vector<Extended>> a(problem.equation_count(), std::vector<Extended>(n));
  for (int i = 0; i < problem.equation_count(); ++i) {
    for (int k = 0; k < n; ++k) a[i][k] = value_of(problem.linear[i].coefficients[k]);
  }
  const auto derivative = [&](Extended x, const std::vector<Extended>& y) {
    std::vector<Extended> d(n);
    if (problem.is_system()) {
      for (int i = 0; i < n; ++i) {
        d[i] = value_of(problem.linear[i].inhomogeneity, x);
        for (int k = 0; k < n; ++k) d[i] += a[i][k] * y[k];
      }
    } else {
      for (int i = 0; i + 1 < n; ++i) d[i] = y[i + 1];
      d[n - 1] = value_of(problem.linear[0].inhomogeneity, x);
      for (int k = 0; k < n; ++k) d[n - 1] -= a[0][k] * y[k];
    }
    return d;
  };
  std::vector<Extended> y;
  for (int i = 0; i < n; ++i) y.push_back(value_of(state.values.initial[i]));
  constexpr int STEPS = 1000;
  const Extended h = (to - from) / STEPS;
  const auto moved = [](std::vector<Extended> at, const std::vector<Extended>& d, Extended by) {
    for (std::size_t i = 0; i < at.size(); ++i) at[i] += by * d[i];
    return at;
  };
  for (int step = 0; step < STEPS; ++step) {
    const Extended x = from + step * h;
    const auto k1 = derivative(x, y);
    const auto k2 = derivative(x + h / 2, moved(y, k1, h / 2));
    const auto k3 = derivative(x + h / 2, moved(y, k2, h / 2));
    const auto k4 = derivative(x + h, moved(y, k3, h));
    for (int i = 0; i < n; ++i) y[i] += h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
  }
  return y;
}

class ShownAnswers : public NearResonance {
 protected:
  // False when the answer is refused.
  bool hold_for_random_initial_values(OdeState& state) {
    if (!initial_values_met(state, true)) return false;
    if (!state.has_partial_solution()) return true;
    const int n = state.problem.order;

    // Away from Xanf the shown solution must still be the solution.
    std::vector<Extended> constants;
    for (const std::string& text : state.exact.constant_texts) constants.push_back(value_of(text));
    const Extended xanf = value_of(state.values.xanf);
    for (const Extended step : {-1.0L, 1.5L}) {
      const std::vector<Extended> wanted = integrated(state, xanf, xanf + step);
      const std::vector<Extended> shown = shown_state(state, xanf + step, constants);
      Extended size = 0;
      for (int i = 0; i < n; ++i) size = std::max(size, std::abs(wanted[i]));
      // What five decimals of a text or ten digits account for.
      const Extended part = state.exact.solution->digits == Digits::Usual ? 2e-4L : 1e-5L;
      for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(shown[i], wanted[i], part * size)
            << "x=" << xanf + step << testing::PrintToString(state.exact.solution->texts)
            << testing::PrintToString(state.exact.constant_texts);
      }
    }
    return true;
  }
};

// The constants of nearly defective systems and of nearly resonant equations cancel; whatever is
// shown must meet the initial values and be the solution, or the answer is refused.
TEST_F(ShownAnswers, MeetTheirInitialValuesAndFollowTheSolution) {
  constexpr int CASES = 150;
  // Of systems by the decade of epsilon from 1e-4 to 1e-9, and of equations; those refused at
  // the general solution, and at the constants.
  std::array<int, 5> systems{};
  std::array<int, 5> systems_refused{};
  std::array<int, 5> system_constants_refused{};
  int equations = 0;
  int equations_refused = 0;
  int equation_constants_refused = 0;
  for (int i = 0; i < CASES && !HasFailure(); ++i) {
    const NearlyDefectiveSystem problem = random_nearly_defective_system(4, 5);
    SCOPED_TRACE(testing::PrintToString(problem.rows));
    OdeState state = system(problem.rows);
    const int decade =
        std::clamp(static_cast<int>(-std::log10(std::abs(problem.epsilon))) - 4, 0, 4);
    ++systems[decade];
    if (!compute_general_solution(state).solution) {
      ++systems_refused[decade];
    } else if (!hold_for_random_initial_values(state)) {
      ++system_constants_refused[decade];
    }
  }
  for (int i = 0; i < CASES && !HasFailure(); ++i) {
    const NearlyResonantEquation problem = random_nearly_resonant_equation();
    if (problem.row.size() < 3) continue;
    SCOPED_TRACE(testing::PrintToString(problem.row));
    OdeState state = equation(problem.row);
    ++equations;
    if (!compute_general_solution(state).solution) {
      ++equations_refused;
    } else if (!hold_for_random_initial_values(state)) {
      ++equation_constants_refused;
    }
  }
  RecordProperty("systems", testing::PrintToString(systems));
  RecordProperty("systems refused", testing::PrintToString(systems_refused));
  RecordProperty("system constants refused", testing::PrintToString(system_constants_refused));
  RecordProperty("equations", equations);
  RecordProperty("equations refused", equations_refused);
  RecordProperty("equation constants refused", equation_constants_refused);
}

TEST(ExactEquation, SolutionsAreWrittenAsOnPaper) {
  const std::vector<std::pair<Texts, std::string>> cases{
      {{"1", "0", "0"}, "C1*cos(x)+C2*sin(x)"},
      {{"4", "-4", "0"}, "(C1+C2*x)*exp(2*x)"},
      {{"5", "-2", "0"}, "exp(x)*(C1*cos(2*x)+C2*sin(2*x))"},
      {{"0", "1", "0", "0"}, "C1+C2*cos(x)+C3*sin(x)"},
      {{"1", "0", "2", "0", "0"}, "(C1+C2*x)*cos(x)+(C3+C4*x)*sin(x)"},
      {{"0", "0", "1"}, "C1+C2*x+1/2*x^2"},
      {{"0", "0", "x"}, "C1+C2*x+1/6*x^3"},
      {{"-1", "x"}, "C1*exp(x)-1-x"},
      {{"-1", "exp(x)"}, "C1*exp(x)+x*exp(x)"},
      {{"-1", "exp(-x)"}, "C1*exp(x)-1/2*exp(-x)"},
      {{"0", "exp(-x)"}, "C1-exp(-x)"},
      {{"1", "0", "x*sin(x)+x^2*cos(x)"}, "C1*cos(x)+C2*sin(x)+1/6*x^3*sin(x)"},
      {{"1", "x*exp(x)"}, "C1*exp(-x)+exp(x)*(-1/4+1/2*x)"},
      {{"-1/3", "exp(x/3)"}, "C1*exp(1/3*x)+x*exp(1/3*x)"},
      {{"4", "0", "cos(2*x)"}, "C1*cos(2*x)+C2*sin(2*x)+1/4*x*sin(2*x)"},
      {{"1", "exp(-x)/8"}, "C1*exp(-x)+1/8*x*exp(-x)"},
      {{"2", "0", "sin(sqrt(2)*x)"}, "C1*cos(√2*x)+C2*sin(√2*x)-0.35355*x*cos(√2*x)"_cp},
      // Numbers that the usual rounding would falsify.
      {{"-0.3339", "0"}, "C1*exp(0.3339*x)"},
      {{"40000", "1"}, "C1*exp(-40000*x)+0.000025"},
      {{"-1", "exp(1.000015*x)"}, "C1*exp(x)+66666.66667*exp(1.000015*x)"},
  };
  for (const auto& [row, text] : cases) {
    OdeState state = equation(row);
    EXPECT_EQ(shown_solution(state), Texts{text});
  }
}

TEST(ExactEquation, NumbersOfManyDigitsKeepThem) {
  const std::vector<std::tuple<Extended, Digits, std::string>> cases{
      {0.5L, Digits::Usual, "1/2"},    {0.5L, Digits::Many, "0.5"},
      {5.0L / 3, Digits::Many, "5/3"}, {0.50000000025L, Digits::Many, "5.000000003E-1"},
      {2.000002L, Digits::Usual, "2"}, {-2999999999999.0L, Digits::All, "-2.999999999999E12"},
  };
  for (const auto& [value, digits, text] : cases) EXPECT_EQ(solution_number(value, digits), text);
  // An exponent keeps its digits whatever the digits of the rest.
  OdeState state = equation({"-2.000002", "(-2*x-3)*exp(2.000002*x)"});
  EXPECT_EQ(shown_solution(state), Texts{"C1*exp(2.000002*x)+x*exp(2.000002*x)*(-3-x)"});
}

TEST(ExactEquation, ARoundedParameterStillGivesRepeatedRootsAndResonance) {
  set_parameter_values({1.0L / 3, 0});
  OdeState state = equation({"1/9", "2*p", "exp(-x/3)"});
  EXPECT_EQ(shown_solution(state), Texts{"(C1+C2*x)*exp(-1/3*x)+1/2*x^2*exp(-1/3*x)"});
  state = system({{"p", "1", "0"}, {"0", "1/3", "exp(x/3)"}});
  EXPECT_EQ(shown_solution(state).at(1), "C1*exp(1/3*x)+x*exp(1/3*x)");
}

TEST(ExactEquation, FaultsAreToldApart) {
  const std::vector<std::pair<Texts, SolveFault>> cases{
      {{"1/0", "0"}, SolveFault::CoefficientWithoutValue},
      {{"1", "ln(x)"}, SolveFault::WrongRightSide},
      {{"1", "0", "0", "exp(1E8*x)"}, SolveFault::NumberDomainLeft},
      {{"1E-20", "1E20"}, SolveFault::NumberDomainLeft},
      // Beside the threefold root -2 the values cannot tell whether the exponent is one.
      {{"16.016", "32.024", "24.012", "8.002", "-2*exp(-2.0000004*x)-1*exp(-2.002*x)"},
       SolveFault::NumberDomainLeft},
  };
  for (const auto& [row, fault] : cases) {
    OdeState state = equation(row);
    EXPECT_EQ(compute_general_solution(state).fault, fault) << row.back();
  }
}

RightSide parsed(std::string_view text) {
  return parse_right_side(compiled_text(INHOMOGENEITY_LETTERS, text).value());
}

TEST(ExactRightSide, IsReadAsWhatItMeans) {
  set_parameter_values({-2, 0});
  for (const char* text :
       {"3*cos(2*x)*exp(x)", "exp(x)*cos(2*x)*3", "-(x-1)*exp(-x)/4", "x^3/x/2-1E-3*x+sin(1)",
        "sin(-x)+cos(-x)*x", "x-(sin(p*x)-x*cos(x*p))", "2^x", "(x+1)^2*(1-x)", "exp(q*x)+sin(q*x)",
        "exp(x)+1+x*exp(x)+sin(x)-x", "(1+sqrt(2)+ln(3)+1/7+arctan(2)+exp(1)+p^2+12345)*x",
        "x*exp(x)*sin(x)-sin(x)*x*exp(x)"}) {
    const RightSide right_side = parsed(text);
    EXPECT_EQ(right_side.fault, RightSideFault::None) << text;
    for (const Extended x : {-1.25L, 0.5L, 2.0L}) {
      FormulaVariables['X'] = x;
      EXPECT_NEAR(value_at(right_side.summands, x).value(),
                  evaluate_formula(compiled_text("PQX", text).value()), 1e-9)
          << text;
    }
  }
}

TEST(ExactRightSide, OtherFormsAreRefused) {
  for (const char* text : {"1/sin(x)", "ln(x)", "1/x", "x^-1", "x^6", "x^0.5", "x^x", "1/(x+1)",
                           "exp(x^2)", "sin(x)^2", "sin(x+1)", "sin(x)*cos(x)", "sin(sin(x))",
                           "bo(x<1)", "exp(x)+exp(2*x)+exp(3*x)+1", "((((x+1)^9)^9)^9)^9"}) {
    EXPECT_EQ(parsed(text).fault, RightSideFault::WrongForm) << text;
  }
  EXPECT_EQ(parsed("x/(1-1)").fault, RightSideFault::NoValue);
  EXPECT_EQ(parsed("(1.2345678+1.2345678+1.2345678+1.2345678+1.2345678+1.2345678)*x").fault,
            RightSideFault::CoefficientTooLong);
}

TEST(ExactSystem, SolutionsAreWrittenAsOnPaper) {
  const std::vector<std::pair<std::vector<Texts>, Texts>> cases{
      {{{"0", "1", "0"}, {"-1", "0", "0"}}, {"C1*sin(x)-C2*cos(x)", "C1*cos(x)+C2*sin(x)"}},
      {{{"1", "1", "0"}, {"0", "1", "0"}}, {"C1*x*exp(x)+C2*exp(x)", "C1*exp(x)"}},
      {{{"1", "exp(x)"}}, {"C1*exp(x)+x*exp(x)"}},
      {{{"0", "0", "0"}, {"-0.1", "1", "0"}}, {"C1", "0.1*C1+C2*exp(x)"}},
      {{{"2", "1", "0", "0"}, {"0", "2", "1", "0"}, {"0", "0", "2", "0"}},
       {"C1*exp(2*x)+C2*x*exp(2*x)+1/2*C3*x^2*exp(2*x)", "C2*exp(2*x)+C3*x*exp(2*x)",
        "C3*exp(2*x)"}},
  };
  for (const auto& [rows, texts] : cases) {
    OdeState state = system(rows);
    EXPECT_EQ(shown_solution(state), texts);
  }
}

TEST(ExactSystem, AParticularSolutionBeyondTheDigitsIsRefused) {
  // Its coefficients reach 1E15 and cancel with the constant of the eigenvalue 0.
  OdeState state = system({{"0", "0", "(2*x^2+3*x-1)*exp(-1E-5*x)"}, {"0", "0", "3"}});
  EXPECT_EQ(compute_general_solution(state).fault, SolveFault::NumberDomainLeft);
}

TEST(ExactSystem, AWrongRightSideNamesItsEquation) {
  for (const char* f : {"sin(x)", "x^3", "exp(x)+exp(2*x)", "ln(x)"}) {
    OdeState state = system({{"0", "1", "x"}, {"1", "0", f}});
    const SolveResult result = compute_general_solution(state);
    EXPECT_EQ(result.fault, SolveFault::WrongRightSide) << f;
    EXPECT_EQ(result.equation, 2);
  }
}

// Empty when there is no unique solution.
Texts constants_through(const Texts& row, const std::vector<PointTexts>& points) {
  OdeState state = equation(row);
  compute_general_solution(state);
  state.exact.conditions = Conditions::Boundary;
  std::ranges::copy(points, state.values.points.begin());
  compute_constants(state);
  return state.exact.constant_texts;
}

TEST(ExactConstants, ZerosAreToldFromSmallNumbers) {
  const Texts oscillator{"1", "0", "0"};
  EXPECT_EQ(constants_through(oscillator, {{"0", "1"}, {"π/2"_cp, "0"}}), (Texts{"1", "0"}));
  EXPECT_EQ(constants_through(oscillator, {{"0", "0"}, {"π"_cp, "1"}}), Texts{});
  EXPECT_EQ(constants_through({"0", "0", "0"}, {{"0", "0"}, {"0", "1"}}), Texts{});
  EXPECT_EQ(constants_through({"-1", "0"}, {{"81", "1"}}), Texts{});
  // exp(-30) is 9.357623E-14.
  EXPECT_EQ(constants_through({"-1", "0", "0"}, {{"0", "2"}, {"30", "1"}}),
            (Texts{"2", "9.35762E-14"}));
}

}  // namespace
}  // namespace orvalto::deq
