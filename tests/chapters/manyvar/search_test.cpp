#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/numeric/matrix.h"
#include "tests/chapters/manyvar/problems.h"

namespace orvalto::manyvar {
namespace {

class ManyVarSearch : public testing::TestWithParam<Method> {
 protected:
  ManyVarState problem(std::string_view letters, std::string_view text) const {
    ManyVarState state = function_problem(letters, text);
    state.method = GetParam();
    EXPECT_TRUE(state.gradient_available());
    return state;
  }
};
INSTANTIATE_TEST_SUITE_P(BothMethods, ManyVarSearch,
                         testing::Values(Method::Pattern, Method::Gradient));

// The coordinates of the starts have a negative sum, a zero sum, and no size at all.
TEST_P(ManyVarSearch, FindsKnownMinima) {
  const struct {
    std::string_view text;
    SearchPoint start;
    SearchPoint minimum;
  } cases[] = {
      {"100*(y-x^2)^2+(1-x)^2", {-1.2L, 1}, {1, 1}},
      {"100*(y-x^2)^2+(1-x)^2", {-2, 2}, {1, 1}},
      {"(x-3)^2+(y+x)^2+7", {0, 0}, {3, -3}},
      {"x-ln(x)", {40}, {1}},
      {"sqrt(x^2+y^2+1)", {0, 0}, {0, 0}},
      {"1E-6*(x-5)^2", {1}, {5}},
      {"x^2+y^2+x*y-3*y+10000", {5, 5}, {-1, 2}},
      {"(x-1)^2+(y-x-1)^2+(z-y-1)^2+(u-z-1)^2+(v-u-1)^2+(w-v-1)^2+(p-w-1)^2+(q-p-1)^2",
       SearchPoint(8, 1),
       {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const auto& [text, start, minimum] : cases) {
    ManyVarState state = problem(VARIABLE_LETTERS.substr(0, start.size()), text);
    ASSERT_TRUE(minimise(state, start)) << text;
    for (std::size_t k = 0; k < start.size(); ++k) {
      EXPECT_NEAR(state.unknowns[k], minimum[k], 1e-5) << text;
    }
  }
}

TEST_P(ManyVarSearch, ASaddleACreaseOrAPlainIsNoMinimum) {
  for (const SearchPoint& start : {SearchPoint{0, 0}, SearchPoint{-9, 9}}) {
    ManyVarState saddle = problem("xy", "x^4+y^4-4*x*y");
    ASSERT_TRUE(minimise(saddle, start));
    EXPECT_NEAR(objective_value(saddle, saddle.unknowns).value(), -2, 1e-9);
  }
  // The minimum lies at the bottom of a crease, which a move of one coordinate only climbs.
  const struct {
    std::string_view text;
    SearchPoint start;
    SearchPoint minimum;
  } creases[] = {
      {"abs(x-y)+(x+y-2)^2/10", {-3, 4}, {1, 1}},
      {"abs(2*x-3*y)+(x+y-5)^2", {-7, 1}, {3, 2}},
  };
  for (const auto& [text, start, minimum] : creases) {
    ManyVarState crease = problem("xy", text);
    ASSERT_TRUE(minimise(crease, start));
    EXPECT_NEAR(objective_value(crease, crease.unknowns).value(), 0, 1e-10) << text;
    for (std::size_t k = 0; k < minimum.size(); ++k) {
      EXPECT_NEAR(crease.unknowns[k], minimum[k], 1e-6) << text;
    }
  }

  ManyVarState pit = problem("xy", "-exp(-x^2-y^2)");
  ASSERT_TRUE(minimise_automatically(pit));
  EXPECT_NEAR(objective_value(pit, pit.unknowns).value(), -1, 1e-9);
}

TEST_P(ManyVarSearch, EndsWhereThereIsNoMinimum) {
  ManyVarState falling = problem("xy", "x+y^2");
  EXPECT_TRUE(minimise(falling, {1, 1}));
  EXPECT_LT(objective_value(falling, falling.unknowns).value(), UNBOUNDED_BELOW);

  ManyVarState constant = problem("x", "5");
  EXPECT_TRUE(minimise(constant, {1}));

  for (const std::string_view text : {"-ln(x)", "ln(x)", "sqrt(-x)"}) {
    ManyVarState state = problem("x", text);
    EXPECT_FALSE(minimise(state, {1})) << text << " ends at " << Extended(state.unknowns[0]);
  }
}

TEST_P(ManyVarSearch, SolvesEquations) {
  ManyVarState state = equations_problem({"x^2+y^2+z^2=14", "x*y=z-1", "exp(x-1)=3-y"});
  state.method = GetParam();
  ASSERT_TRUE(minimise(state, {0.5L, 1, 2}));
  EXPECT_TRUE(equations_are_solved(state));
  const Extended x = state.unknowns[0];
  const Extended y = state.unknowns[1];
  const Extended z = state.unknowns[2];
  EXPECT_NEAR(x * x + y * y + z * z, 14, 1e-7);
  EXPECT_NEAR(x * y, z - 1, 1e-7);
  EXPECT_NEAR(std::exp(x - 1), 3 - y, 1e-7);
}

TEST_P(ManyVarSearch, SolvesEquationsThatNearlyDependOnEachOther) {
  ManyVarState state = equations_problem({"x+y=2", "x+1.001*y=2.001"});
  state.method = GetParam();
  ASSERT_TRUE(minimise(state, {-40, 30}));
  EXPECT_NEAR(state.unknowns[0], 1, 1e-7);
  EXPECT_NEAR(state.unknowns[1], 1, 1e-7);
}

// A system whose equations do not change when unknowns i and j trade places, and one of its roots.
struct SymmetricSystem {
  std::vector<std::string> equations;
  SearchPoint root;
  std::size_t i = 0;
  std::size_t j = 1;
};

SymmetricSystem symmetric_system(std::size_t size, std::mt19937& random) {
  SymmetricSystem system;
  std::uniform_int_distribution<int> small(-4, 4);
  system.i = std::uniform_int_distribution<std::size_t>(0, size - 2)(random);
  system.j = std::uniform_int_distribution<std::size_t>(system.i + 1, size - 1)(random);
  for (std::size_t k = 0; k < size; ++k) system.root.push_back(small(random));
  while (system.root[system.i] == system.root[system.j]) system.root[system.j] = small(random);
  const std::string_view letters = VARIABLE_LETTERS.substr(0, size);
  // Sums of powers and the product are the same in every order of the unknowns.
  const auto power_sum = [&](int power) {
    std::string text;
    Extended sum = 0;
    for (std::size_t k = 0; k < size; ++k) {
      text += concat(k == 0 ? "" : "+", letters[k], power == 1 ? "" : concat('^', power));
      sum += std::pow(Extended(system.root[k]), power);
    }
    return concat(text, '=', static_cast<long>(sum));
  };
  std::string product;
  Extended value = 1;
  for (std::size_t k = 0; k < size; ++k) {
    product += concat(k == 0 ? "" : "*", letters[k]);
    value *= system.root[k];
  }
  system.equations = {power_sum(1), power_sum(2)};
  if (size >= 3) system.equations.push_back(concat(product, '=', static_cast<long>(value)));
  // The rest are linear, with the same coefficient for i and j.
  while (system.equations.size() < size) {
    std::string text;
    Extended sum = 0;
    const int shared = small(random);
    for (std::size_t k = 0; k < size; ++k) {
      const int factor = k == system.i || k == system.j ? shared : small(random);
      text += concat(factor < 0 ? "" : "+", factor, '*', letters[k]);
      sum += factor * system.root[k];
    }
    system.equations.push_back(concat(text, '=', static_cast<long>(sum)));
  }
  return system;
}

// The second derivatives by differences, wide enough that the rounding of the point is lost.
RealMatrix second_derivatives(const ManyVarState& state, const SearchPoint& point) {
  const std::size_t size = point.size();
  const auto step = [&](std::size_t k) {
    return 1e-3L * std::max(1.0L, std::abs(Extended(point[k])));
  };
  const auto value = [&](std::size_t a, Extended da, std::size_t b, Extended db) {
    SearchPoint at = point;
    at[a] += da * step(a);
    at[b] += db * step(b);
    return state.function(at).value();
  };
  RealMatrix matrix(static_cast<int>(size), static_cast<int>(size));
  for (std::size_t a = 0; a < size; ++a) {
    for (std::size_t b = 0; b < size; ++b) {
      const Extended ha = step(a);
      const Extended hb = step(b);
      matrix(static_cast<int>(a), static_cast<int>(b)) =
          (value(a, 1, b, 1) - value(a, 1, b, -1) - value(a, -1, b, 1) + value(a, -1, b, -1)) /
          (4 * ha * hb);
    }
  }
  return matrix;
}

// The first derivatives by central differences.
Vector slopes_by_differences(const ManyVarState& state, const SearchPoint& point) {
  Vector slopes;
  for (std::size_t k = 0; k < point.size(); ++k) {
    const Extended step = 1e-6L * std::max(1.0L, std::abs(Extended(point[k])));
    SearchPoint up = point;
    SearchPoint down = point;
    up[k] += step;
    down[k] -= step;
    slopes.push_back((state.function(up).value() - state.function(down).value()) /
                     (Extended(up[k]) - Extended(down[k])));
  }
  return slopes;
}

// What a Newton step on the curvature by differences would still gain, where no direction curves
// down by more than a small part of the largest curvature; nothing where one does. Cholesky's
// factorisation of the matrix, widened by that part, tells which.
std::optional<Extended> downhill_gain(const ManyVarState& state, const SearchPoint& point) {
  RealMatrix matrix = second_derivatives(state, point);
  Extended largest = 0;
  for (const Extended entry : matrix.entries()) largest = std::max(largest, std::abs(entry));
  const int size = matrix.rows();
  for (int k = 0; k < size; ++k) matrix(k, k) += 1e-6L * largest;
  for (int k = 0; k < size; ++k) {
    for (int m = 0; m < k; ++m) matrix(k, k) -= matrix(k, m) * matrix(k, m);
    if (matrix(k, k) <= 0) return std::nullopt;
    matrix(k, k) = std::sqrt(matrix(k, k));
    for (int r = k + 1; r < size; ++r) {
      for (int m = 0; m < k; ++m) matrix(r, k) -= matrix(r, m) * matrix(k, m);
      matrix(r, k) /= matrix(k, k);
    }
  }
  // Half of g' H^-1 g is half the square of the solution of L y = g.
  Vector solution = slopes_by_differences(state, point);
  for (int k = 0; k < size; ++k) {
    for (int m = 0; m < k; ++m) solution[k] -= matrix(k, m) * solution[m];
    solution[k] /= matrix(k, k);
  }
  return dot(solution, solution) / 2;
}

// Started on the plane where i and j are equal, or with three equal unknowns, or anywhere: a
// search that ends either solves the system or shows a point where it has a true minimum.
TEST_P(ManyVarSearch, EquationsStartedOnASymmetryPlaneDoNotStopAtASaddle) {
  std::mt19937 random(32);
  std::uniform_real_distribution<double> anywhere(-5, 5);
  int solved = 0;
  int minima = 0;
  int refused = 0;
  for (int round = 0; round < 40; ++round) {
    const std::size_t size = 2 + round % 4;
    const SymmetricSystem system = symmetric_system(size, random);
    for (int kind = 0; kind < 3; ++kind) {
      SearchPoint start;
      for (std::size_t k = 0; k < size; ++k)
        start.push_back(std::round(anywhere(random) * 10) / 10);
      if (kind < 2) start[system.j] = start[system.i];
      if (kind == 1) std::ranges::fill(start, start[system.i]);
      ManyVarState state = equations_problem(system.equations);
      state.method = GetParam();
      SCOPED_TRACE(testing::Message() << state.function.text << " from " << Extended(start[0])
                                      << ", " << Extended(start[1]) << " kind " << kind);
      if (!minimise(state, start)) {
        ++refused;
        continue;
      }
      if (equations_are_solved(state)) {
        ++solved;
        for (const CompiledFormula& difference : state.equation_differences) {
          set_variables(state.function.letters, state.unknowns);
          EXPECT_LE(std::abs(values_of(std::span(&difference, 1)).value()[0]), 1e-4L);
        }
        continue;
      }
      ++minima;
      const std::optional<Extended> gain = downhill_gain(state, state.unknowns);
      ASSERT_TRUE(gain.has_value()) << "a saddle";
      EXPECT_LE(*gain, 1e-9L * objective_value(state, state.unknowns).value());
    }
  }
  RecordProperty("solved", solved);
  RecordProperty("minima", minima);
  RecordProperty("refused", refused);
  EXPECT_EQ(refused, 0);
  // Such sums of squares have many minima that are no roots; 92 of these starts find a root.
  EXPECT_GE(solved, 80) << "of 120";
}

// A system counts as solved where its sum of squares is 1E-8 or less, also where it only fades.
TEST(ManyVarSolution, TheSumOfSquaresDecides) {
  const struct {
    std::vector<std::string> equations;
    SearchPoint point;
    bool solved;
  } cases[] = {
      {{"exp(-x)=0"}, {24.05877L}, true},
      {{"1/x=0"}, {1e4L}, true},
      {{"1/x=0"}, {9e3L}, false},
      {{"x*y=1", "x=0"}, {1e-9L, 1e9L}, true},
      {{"x^2+y^2=2", "x=y"}, {1, 1.0001L}, false},
      {{"x^2+y^2=2", "x=y"}, {1, 1.00001L}, true},
      {{"sqrt(x-10)=0"}, {10}, true},
      {{"ln(x)=0"}, {-1}, false},
  };
  for (const auto& [equations, point, solved] : cases) {
    ManyVarState state = equations_problem(equations);
    state.unknowns = point;
    EXPECT_EQ(equations_are_solved(state), solved)
        << state.function.text << " at " << Extended(point[0]);
  }
}

}  // namespace
}  // namespace orvalto::manyvar
