#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "chapters/onevar/real/applications.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

constexpr Extended INF = INFINITE_POINT;

Integral integral_of(const RealFunctionState& state, Extended a, Extended b) {
  return integrate(state, {"a", Real6(a)}, {"b", Real6(b)});
}

Applications applications_of(const RealFunctionState& state, Real6 a, Real6 b) {
  return integral_applications(state, a, b, integral_of(state, a, b));
}

TEST(RealIntegrals, TheIntegralOfADerivativeIsTheRiseOfTheFunction) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> place(0.1, 9);
  for (const char* y : {"(sin(x))^2*x", "sqrt(x)*ln(x)", "exp(-x)/(1+x^2)", "cos(16*x)", "x^5"}) {
    const RealFunctionState primitive = typed_function(y);
    const RealFunctionState state = typed_function(to_utf8(primitive.dy.text));
    for (int i = 0; i < 10; ++i) {
      const Extended a = place(random);
      const Extended b = a + place(random);
      const Integral integral = integral_of(state, a, b);
      ASSERT_TRUE(integral.obtained() && !integral.improper) << y;
      EXPECT_NEAR(integral.value, *primitive.y()(b) - *primitive.y()(a), 1e-4) << y;
    }
  }
}

TEST(RealIntegrals, ImproperOnesAreRoundedToAThirtieth) {
  struct Case {
    const char* y;
    Extended a, b, value;
  };
  const Case cases[] = {
      {"1/x^2", 1, INF, 1},
      {"100/x^2", 2, INF, 50},
      {"1/x^3", -INF, -0.5, -2},
      {"1/x^1.5", 1, INF, 2},
      {"1/x^1.2", 1, INF, 5},
      {"exp(-x)", 0, INF, 1},
      {"exp(x)", -INF, 2, std::exp(2.0L)},
      {"x^2*exp(-x)", 0, INF, 2},
      {"x^5*exp(-x)", 0, INF, 120},
      {"exp(-x/10)", 0, INF, 10},
      {"exp(-x^2)", -INF, INF, std::sqrt(PI)},
      {"1/(1+x^2)", -INF, INF, PI},
      {"exp(-x)*sin(x)", 0, INF, 0.5},
      {"1/sqrt(x)", 0, 1, 2},
      {"ln(x)", 0, 1, -1},
      {"10/sqrt(x)", 0, 100, 200},
      {"1/x^0.9", 0, 1, 10},
      {"1/(sqrt(x)*(1+x))", 0, INF, PI},
      {"exp(-(x-20)^2)", -INF, INF, std::sqrt(PI)},
      {"1/sqrt(1-x^2)", -1, 1, PI},
      {"sin(x)/x", 0, PI, 1.851937},
  };
  for (const Case& c : cases) {
    const Integral integral = integral_of(typed_function(c.y), c.a, c.b);
    EXPECT_TRUE(integral.obtained() && integral.improper) << c.y;
    EXPECT_NEAR(integral.rounded(), c.value, 1 / 50.0) << c.y;
  }
}

TEST(RealIntegrals, OnlyADivergentOneIsCalledDivergent) {
  using enum IntegralOutcome;
  struct Case {
    const char* y;
    Extended a, b;
    IntegralOutcome outcome;
  };
  const Case cases[] = {
      {"1/x", 0, 1, Divergent},         {"1/x", 1, INF, Divergent},
      {"1/x^2", -1, 0, Divergent},      {"1/x^2", -1, 2, Divergent},
      {"x", -INF, INF, Divergent},      {"1/sqrt(x)", 1, INF, Divergent},
      {"tan(x)", 0, PI / 2, Divergent}, {"1/(x*ln(x))", 2, INF, Divergent},
      {"1/x", -1, 1, Impossible},       {"sqrt(x)", -1, 1, Impossible},
      {"0.0001/x", 0, 1, Impossible},   {"1/(x*(ln(x))^2)", 2, INF, Impossible},
      {"sin(x)/x", 1, INF, Impossible}, {"exp(x)", 0, 50, Obtained},
      {"tan(x)", -2, 2, Impossible},    {"x/(x^2-2)", -3, 3, Impossible},
      {"1/x", 1, 1e6, Impossible},      {"exp(-x^2)", -1e4, 1e4, Obtained},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(integral_of(typed_function(c.y), c.a, c.b).outcome, c.outcome) << c.y << ' ' << c.b;
  }
}

TEST(RealIntegrals, ASemicircleGivesTheMeasuresOfTheSphere) {
  const Applications results = applications_of(typed_function("sqrt(4-(x-1)^2)"), -1, 3);
  EXPECT_NEAR(results.arc_length.value(), 2 * PI, 1e-4);
  EXPECT_NEAR(results.area_centre_x.value(), 1, 1e-4);
  EXPECT_NEAR(results.area_centre_y.value(), 8 / (3 * PI), 1e-4);
  EXPECT_NEAR(results.volume.value(), 32 * PI / 3, 1e-4);
  EXPECT_NEAR(results.curve_centre_x.value(), 1, 1e-4);
  EXPECT_NEAR(results.curve_centre_y.value(), 4 / PI, 1e-4);
  EXPECT_NEAR(results.surface.value(), 16 * PI, 1e-4);
}

TEST(RealIntegrals, ArcLengthsAreRightToTheLastDigitShown) {
  EXPECT_NEAR(*applications_of(typed_function("cosh(x)"), 0, 5).arc_length, std::sinh(5.0), 5e-5);
  EXPECT_NEAR(*applications_of(typed_function("abs(x)"), -1, 1).arc_length, std::sqrt(8.0), 5e-5);
  const RealFunctionState cycloid = typed_function("10*(1-cos(t))", "10*(t-sin(t))");
  EXPECT_NEAR(integral_of(cycloid, 0, 2 * PI).value, 300 * PI, 5e-5);
  EXPECT_NEAR(*applications_of(cycloid, 0, 2 * PI).arc_length, 80, 5e-5);
}

TEST(RealIntegrals, AnEmptyOrSignedAreaHasNoCentre) {
  const Applications flat = applications_of(typed_function("0"), 0, 2);
  EXPECT_FALSE(flat.area_centre_x || flat.area_centre_y);
  EXPECT_NEAR(flat.curve_centre_x.value(), 1, 1e-6);
  const Applications wave = applications_of(typed_function("sin(x)"), 0, 2 * PI);
  EXPECT_TRUE(wave.arc_length && !wave.area_centre_x && !wave.volume && !wave.surface);
}

}  // namespace
}  // namespace orvalto::real
