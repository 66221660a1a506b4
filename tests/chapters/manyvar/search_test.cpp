#include <gtest/gtest.h>

#include <cmath>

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
