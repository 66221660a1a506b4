#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "chapters/onevar/real/exponential.h"
#include "chapters/onevar/real/values.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

constexpr Extended E = std::numbers::e_v<Extended>;
constexpr Extended UP = INFINITE_LIMIT;
constexpr Extended DOWN = -INFINITE_LIMIT;
constexpr std::nullopt_t NONE = std::nullopt;

// Limits are shown with two or three decimals.
void expect_limit(Value found, Value expected) {
  ASSERT_EQ(found.has_value(), expected.has_value()) << found.value_or(0);
  if (found) {
    EXPECT_NEAR(*found, *expected, 0.0051 + 1e-9 * std::abs(*expected));
  }
}

TEST(RealLimits, AtAPoint) {
  struct Case {
    const char* y;
    Extended point;
    Value left, right;
  };
  const Case cases[] = {
      {"sin(x)/x", 0, 1, 1},
      {"(1-cos(x))/x^2", 0, 0.5, 0.5},
      {"(x-sin(x))/x^3", 0, 1 / 6.0, 1 / 6.0},
      {"(exp(x)-1-x)/x^2", 0, 0.5, 0.5},
      {"(tan(x)-sin(x))/x^3", 0, 0.5, 0.5},
      {"(cos(x)-1+x^2/2)/x^4", 0, 1 / 24.0, 1 / 24.0},
      {"1/x-1/sin(x)", 0, 0, 0},
      {"1/x^2-1/(sin(x))^2", 0, -1 / 3.0, -1 / 3.0},
      {"(1+x)^(1/x)", 0, E, E},
      {"(cos(x))^(1/x^2)", 0, 1 / std::sqrt(E), 1 / std::sqrt(E)},
      {"(x^2-1)/(x-1)", 1, 2, 2},
      {"(x^3-1000)/(x-10)", 10, 300, 300},
      {"(sqrt(x)-2)/(x-4)", 4, 0.25, 0.25},
      {"ln(x)/(x-1)", 1, 1, 1},
      {"x/(x-1)-1/ln(x)", 1, 0.5, 0.5},
      {"sin(x)/(x-π)", PI, -1, -1},
      {"(x-π/2)*tan(x)", PI / 2, -1, -1},
      {"x*sin(1/x)", 0, 0, 0},
      {"abs(x)/x", 0, -1, 1},
      {"arctan(1/x)", 0, -PI / 2, PI / 2},
      {"arcsin(x)", 1, PI / 2, NONE},
      {"x*ln(x)", 0, NONE, 0},
      {"x^x", 0, NONE, 1},
      {"x^0.1", 0, NONE, 0},
      {"1/x", 0, DOWN, UP},
      {"1/x^2", 0, UP, UP},
      {"1/sqrt(x)", 0, NONE, UP},
      {"ln(x)", 0, NONE, DOWN},
      {"exp(1/x)", 0, 0, UP},
      {"tan(x)", PI / 2, UP, DOWN},
      {"1/cos(x)", PI / 2, UP, DOWN},
      {"ln(x)/(x-2)", 2, DOWN, UP},
      {"1/(x-10000)", 10000, DOWN, UP},
      {"sin(1/x)", 0, NONE, NONE},
      {"10+sin(1/x)", 0, NONE, NONE},
      {"sin(1/x)/x", 0, NONE, NONE},
      {"cos(1/x)/x^2", 0, NONE, NONE},
      {"tan(1/x)", 0, NONE, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const PointValues values = values_at(typed_function(c.y), Real6(c.point));
    EXPECT_TRUE(values.y.is_limit);
    expect_limit(values.y.left, c.left);
    expect_limit(values.y.right, c.right);
    EXPECT_EQ(values.sides_agree, c.left && c.left == c.right);
  }
}

TEST(RealLimits, AtInfinity) {
  struct Case {
    const char* y;
    Value at_minus, at_plus;
  };
  const Case cases[] = {
      {"1/x", 0, 0},
      {"5", 5, 5},
      {"(2*x^2+1)/(3*x^2-x)", 2 / 3.0, 2 / 3.0},
      {"(x^3+1)/(2*x^3-x^2)", 0.5, 0.5},
      {"x/sqrt(x^2+1)", -1, 1},
      {"sqrt(x^2+x)-x", UP, 0.5},
      {"sqrt(x+1)-sqrt(x)", NONE, 0},
      {"(1+1/x)^x", E, E},
      {"(1-2/x)^x", 1 / (E * E), 1 / (E * E)},
      {"x*sin(1/x)", 1, 1},
      {"x^2*(1-cos(1/x))", 0.5, 0.5},
      {"x*(exp(1/x)-1)", 1, 1},
      {"x^(1/x)", NONE, 1},
      {"sin(x)/x", 0, 0},
      {"(x+sin(x))/x", 1, 1},
      {"arctan(x)", -PI / 2, PI / 2},
      {"x*(π/2-arctan(x))", DOWN, 1},
      {"tanh(x)", -1, 1},
      {"exp(x)/(1+exp(x))", 0, 1},
      {"x^2*exp(-x)", UP, 0},
      {"exp(-x^2)", 0, 0},
      {"ln(x)/x", NONE, 0},
      {"1/ln(x)", NONE, 0},
      {"ln(2*x+3)-ln(x)", NONE, std::log(2.0)},
      {"ln(x^2)/ln(x)", NONE, 2},
      {"x", DOWN, UP},
      {"x^2", UP, UP},
      {"x-x^3", UP, DOWN},
      {"x^2/(x+1)", DOWN, UP},
      {"exp(x)", 0, UP},
      {"ln(x)", NONE, UP},
      {"ln(ln(x))", NONE, UP},
      {"sqrt(x)", NONE, UP},
      {"x^x", NONE, UP},
      {"x+sin(x)", DOWN, UP},
      {"sin(x)", NONE, NONE},
      {"tan(x)", NONE, NONE},
      {"sgn(sin(x))", NONE, NONE},
      {"10+cos(x)", NONE, NONE},
      {"x*sin(x)", NONE, NONE},
      {"x^2*cos(x)", NONE, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    const RealFunctionState state = typed_function(c.y);
    expect_limit(values_at(state, -INFINITE_POINT).y.left, c.at_minus);
    expect_limit(values_at(state, INFINITE_POINT).y.left, c.at_plus);
  }
}

TEST(RealLimits, ASlowFunctionGivesNoLimitRatherThanAWrongOne) {
  EXPECT_EQ(values_at(typed_function("1/ln(x)"), 0).y.right.value_or(0), 0);
  EXPECT_LT(values_at(typed_function("ln(x)/100"), 0).y.right.value_or(DOWN), -1e36);
  EXPECT_GT(values_at(typed_function("2^x/x^10"), INFINITE_POINT).y.left.value_or(UP), 1e36);
}

TEST(RealLimits, AQuotientOfQuadraticsTendsToThatOfTheLeadingCoefficients) {
  std::mt19937 random(1);
  const auto digit = [&] { return static_cast<int>(random() % 9 + 1); };
  for (int i = 0; i < 50; ++i) {
    const int above = digit();
    const int below = digit();
    const std::string y = concat('(', above, "*x^2-", digit(), "*x+", digit(), ")/(", below,
                                 "*x^2+", digit(), "*x-", digit(), ')');
    SCOPED_TRACE(y);
    const Extended end = i % 2 == 0 ? INFINITE_POINT : -INFINITE_POINT;
    expect_limit(values_at(typed_function(y), end).y.left, 1.0L * above / below);
  }
}

TEST(RealLimits, TheExponentialSubstitutionKeepsTheValue) {
  for (const char* y : {"ln(2*x+3)", "ln(x/2*5)", "ln(x/2/5)", "ln(3*x^2)^2*x^-1", "ln(ln(x)*x)",
                        "ln((1-x)*(2-x))", "ln(x*(x+1))", "ln(2E-3*x)"}) {
    const RealFunction f = typed_function(y).y();
    const RealFunction g = substitute_exponential(f, Passes::One).value();
    EXPECT_NEAR(g(1.5).value(), f(std::exp(1.5L)).value(), 1e-9) << y << " as " << g.compiled;
  }
}

}  // namespace
}  // namespace orvalto::real
