/*
 * Follows a typed real function through its stages: y1 is replaced in the text, conditions are
 * resolved for given p and q, and the function is compiled with its derivatives. A stage that
 * cannot be carried out gives nothing instead of a text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/onevar/real/conditions.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

TEST(RealFunctionText, Y1GetsBracketsUnlessItHasItsOwn) {
  EXPECT_EQ(substitute_auxiliary_function("y1*sin(Y1)-(y1+1)", "x+2"), "(x+2)*sin(x+2)-((x+2)+1)");
  EXPECT_EQ(substitute_auxiliary_function("(y1)", "y1"), "(y1)");
  // With two pairs of brackets the text would have 257 characters, and it is refused.
  EXPECT_EQ(substitute_auxiliary_function("y1*y1", std::string(126, '1')), std::nullopt);
}

TEST(RealFunctionText, AConditionThatFailsTakesItsProductWithIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"ln(x)*bo(p=0)+x*bo(p=1,5)", "0+X*1"}, {"bo(q=1)*1E-3/x^-2-x", "0-X"},
      {"2E-3*(x-1)*bo(p=0)/x+1", "0+1"},      {"sin(x+ln(x)*bo(q=-2))*x", "SIN(X+0)*X"},
      {"x*2^-bo(p=0)*x", "X*2^-0*X"},         {"x/bo(p=0)*2", "X/0*2"},
  };
  for (const auto& [text, piece] : cases) EXPECT_EQ(resolve_conditions(text, {1.5L, 0}), piece);
  EXPECT_EQ(resolve_conditions("x*bo(p=1+1)", {}), std::nullopt);
}

TEST(RealFunctionText, FunctionAndDerivativesFollowTheParameter) {
  FormulaVariables['P'] = 2;
  RealFunctionState state = typed_function("ln(x)*bo(p=0)+x^3*bo(p=2)");
  const auto values_at = [&](Extended x) {
    return std::array{state.y()(x), state.function_of(state.dy.compiled)(x),
                      state.function_of(state.ddy.compiled)(x)};
  };
  // ln(-2) has no value, so a result here shows that the failed term is gone.
  EXPECT_EQ(values_at(-2), (std::array<Value, 3>{-8, 12, -12}));
  FormulaVariables['P'] = 0;
  // A new P takes effect only after this call.
  respecialise_function(state);
  EXPECT_EQ(values_at(1), (std::array<Value, 3>{0, 1, -1}));
}

}  // namespace
}  // namespace orvalto::real
