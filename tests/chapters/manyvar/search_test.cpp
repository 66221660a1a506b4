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
  EXPECT_TRUE(solves_equations(objective_value(state, state.unknowns).value()));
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

}  // namespace
}  // namespace orvalto::manyvar
