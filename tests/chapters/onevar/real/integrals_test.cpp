#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <string>

#include "chapters/onevar/real/applications.h"
#include "kit/dialogs/value_input.h"
#include "kit/text/term_text.h"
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
      {"ln(sin(x))", 0, PI, -PI * std::log(2.0L)},
      {"1/x^0.999", 0, 1, 1000},
      {"1/(x*(ln(x))^2)", 2, INF, 1 / std::log(2.0L)},
      // Long pieces next to an improper end, and values so large that 1/30 is a fine accuracy.
      {"sin(x)/x", 0, 1E6, 1.5707953900L},
      {"sin(x)/x", 0, 1.12E6, 1.5707971966L},
      {"(1-cos(x))/x^2", 0, 1E6, 1.5707953268L},
      {"cos(x)/sqrt(x)", 0, 1E5, 1.2534272007L},
      {"ln(x)*sin(x)", 0, 1E4, 8.1924288119L},
      {"10*(ln(x))^5", 0, 1, -1200},
      {"(-ln(x))^6/sqrt(x)", 0, 1, 92160},
      {"1E5/(x^2+100)", 0, INF, 5000 * PI},
      // A pole inside, where the corner of abs splits the interval.
      {"ln(abs(x))", -1, 2, 2 * std::log(2.0L) - 3},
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
      {"1/x", 0, 1, Divergent},
      {"1/x", 1, INF, Divergent},
      {"1/x^2", -1, 0, Divergent},
      {"1/x^2", -1, 2, Divergent},
      {"x", -INF, INF, Divergent},
      {"1/sqrt(x)", 1, INF, Divergent},
      {"tan(x)", 0, PI / 2, Divergent},
      {"1/sin(x)", 1, PI, Divergent},
      {"1/(x*ln(x))", 2, INF, Divergent},
      {"1/x", -1, 1, Impossible},
      {"sqrt(x)", -1, 1, Impossible},
      {"0.0001/x", 0, 1, Divergent},
      {"0.01/(x*ln(x))", 0, 0.5, Divergent},
      {"0.001/(x*ln(x))", 0, 0.5, Divergent},
      {"x*sin(x)", 0, 1e7, Impossible},
      {"sin(x)/x", 1, INF, Impossible},
      {"exp(x)", 0, 50, Obtained},
      {"tan(x)", -2, 2, Impossible},
      {"x/(x^2-2)", -3, 3, Divergent},
      {"1/x", 1, 1e6, Impossible},
      {"exp(-x^2)", -1e4, 1e4, Obtained},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(integral_of(typed_function(c.y), c.a, c.b).outcome, c.outcome) << c.y << ' ' << c.b;
  }
}

// Powers of x and of ln(x), at 0 and at infinity, on both sides of the border of convergence,
// and exponential tails.
TEST(RealIntegrals, RandomImproperIntegralsOfKnownValueOrDivergence) {
  std::mt19937 random(18);
  std::uniform_int_distribution<int> thousandths(1, 1600);
  int cases = 0;
  int refused = 0;
  for (int i = 0; i < 120; ++i) {
    const Extended p = thousandths(random) / 1000.0L;
    const std::string power = formula_number(p, 6);
    struct Case {
      std::string y;
      Extended a, b;
      Value value;  // nothing: divergent
    };
    const Extended c = 1 + static_cast<int>(random() % 30) / 10.0L;
    const std::string cs = formula_number(c, 6);
    const Case all[] = {
        {concat("1/x^", power), 0, 1, p < 1 ? Value(1 / (1 - p)) : Value()},
        {concat("1/x^", power), 1, INF, p > 1 ? Value(1 / (p - 1)) : Value()},
        {concat("1/(x*(ln(x))^", power, ')'), 2, INF,
         p > 1 ? Value(std::pow(std::log(2.0L), 1 - p) / (p - 1)) : Value()},
        {concat("1/(x*(-ln(x))^", power, ')'), 0, 0.5,
         p > 1 ? Value(std::pow(std::log(2.0L), 1 - p) / (p - 1)) : Value()},
        {concat(cs, "*exp(-", power, "*x)"), 1, INF, c * std::exp(-p) / p},
        {concat("1/(x^2+", power, ')'), -INF, INF, PI / std::sqrt(p)},
    };
    for (const Case& k : all) {
      // So close to the border nothing can be said within the digits of a Real6.
      if (std::abs(p - 1) < 2e-3L && k.y.starts_with("1/")) continue;
      const Integral integral = integral_of(typed_function(k.y), k.a, k.b);
      ++cases;
      if (integral.outcome == IntegralOutcome::Impossible) {
        ++refused;
        continue;
      }
      if (!k.value) {
        EXPECT_EQ(integral.outcome, IntegralOutcome::Divergent) << k.y << " has a value";
      } else if (*k.value < 1e6) {
        ASSERT_TRUE(integral.obtained()) << k.y << " is called divergent";
        EXPECT_NEAR(integral.rounded(), *k.value, 1 / 50.0 + 1e-4 * *k.value) << k.y;
      }
    }
  }
  std::cout << cases << " improper integrals, " << refused << " cannot be calculated\n";
  EXPECT_LE(refused, cases / 20);
}

// Bounds as the dialog reads them from their texts.
Integral integral_between(const std::string& y, const std::string& a, const std::string& b) {
  const auto bound = [](const std::string& text) {
    if (const auto end = infinite_point(text)) return *end;
    return TypedPoint{text, Real6(evaluate_term(text).value())};
  };
  return integrate(typed_function(y), bound(a), bound(b));
}

// Right at the border of convergence, with singular ends that a Real6 holds and typed decimals
// that it misses by its rounding.
TEST(RealIntegrals, PowersCloseToTheBorderAtHeldAndRoundedEnds) {
  std::mt19937 random(28);
  std::uniform_int_distribution<int> decimals(2, 5);
  std::uniform_int_distribution<int> departure(-9, 9);
  const char* const ends[] = {"0", "1", "2.5", "1000", "2.72", "1.71", "0.7", "12.345", "-3.1"};
  int cases = 0;
  int refused = 0;
  for (int i = 0; i < 60; ++i) {
    // p from 0.9 to 1.1, with up to five decimals, and often only its last one away from 1.
    const int digits = decimals(random);
    const int first = std::uniform_int_distribution<int>(2, digits)(random);
    const Extended p = 1 + departure(random) * std::pow(10.0L, -first);
    const std::string power = formula_number(p, 8);
    const std::string c = ends[i % std::size(ends)];
    const std::string c1 = formula_number(*evaluate_term(c) + 1, 8);
    const std::string distance = c == "0" ? "x" : concat("(x-(", c, "))");
    struct Case {
      std::string y, a, b;
      Value value;  // nothing: divergent
    };
    const Case all[] = {
        {concat("1/", distance, "^", power), c, c1, p < 1 ? Value(1 / (1 - p)) : Value()},
        {concat("1/(", c1, "-x)^", power), c, c1, p < 1 ? Value(1 / (1 - p)) : Value()},
        {concat("exp(-", distance, ")/", distance, "^", power), c, "00",
         p < 1 ? Value(std::tgamma(1 - p)) : Value()},
        {concat("1/", distance, "^", power), c1, "00", p > 1 ? Value(1 / (p - 1)) : Value()},
    };
    for (const Case& k : all) {
      const Integral integral = integral_between(k.y, k.a, k.b);
      ++cases;
      if (integral.outcome == IntegralOutcome::Impossible) {
        ++refused;
        continue;
      }
      const std::string where = concat(k.y, " on [", k.a, ", ", k.b, "]");
      if (!k.value) {
        EXPECT_EQ(integral.outcome, IntegralOutcome::Divergent) << where << " has a value";
      } else {
        ASSERT_TRUE(integral.obtained()) << where << " is called divergent";
        EXPECT_NEAR(integral.rounded(), *k.value, 1 / 60.0 + 1e-3 / 30) << where;
      }
    }
  }
  std::cout << cases << " integrals at the border, " << refused << " cannot be calculated\n";
  EXPECT_LE(refused, cases / 10);
}

// Integrands that jump inside the interval or at its ends, against their integrals piece by piece.
TEST(RealIntegrals, JumpsAreIntegratedPieceByPiece) {
  std::mt19937 random(4);
  std::uniform_int_distribution<int> thousandths(-2500, 2500);
  const auto draw = [&] { return thousandths(random) / 1000.0L; };
  for (int i = 0; i < 25; ++i) {
    Extended a = draw();
    Extended b = draw();
    if (b < a) std::swap(a, b);
    if (b - a < 0.1L) continue;
    const Extended t = a + (b - a) * (i % 5) / 4;  // at the ends too
    const std::string ts = formula_number(t, 8);
    const Extended k = std::array{1.0L, 2.5L, 3.0L}[i % 3];
    // The integral of ent(k*x) from a to b, step by step.
    Extended steps = 0;
    for (Extended x = a; x < b;) {
      const Extended next = std::min(b, (std::floor(k * x + 1e-12L) + 1) / k);
      steps += std::floor(k * (x + next) / 2) * (next - x);
      x = next;
    }
    const Extended e = std::exp(1.0L);
    const auto power = [](Extended x, int n) { return std::pow(x, n); };
    const Extended until = std::min(std::max(t, a), b);
    struct Case {
      std::string y;
      Extended value;
      Value volume = {};
    };
    const Case cases[] = {
        {concat("ent(", formula_number(k, 3), "*x)+x^2"), steps + (power(b, 3) - power(a, 3)) / 3},
        {concat("sgn(x-", as_operand(ts), ")*exp(x)"),
         (std::pow(e, b) - std::pow(e, until)) - (std::pow(e, until) - std::pow(e, a))},
        {concat("bo(x<", as_operand(ts), ")*cos(x)"), std::sin(until) - std::sin(a),
         PI * ((until - a) / 2 + (std::sin(2 * until) - std::sin(2 * a)) / 4)},
        {concat("abs(x-", as_operand(ts), ")*x"),
         // (t-x)*x up to t, (x-t)*x after it
         (t * (until * until - a * a) / 2 - (power(until, 3) - power(a, 3)) / 3) +
             ((power(b, 3) - power(until, 3)) / 3 - t * (b * b - until * until) / 2)},
    };
    for (const Case& c : cases) {
      const RealFunctionState state = typed_function(c.y);
      const Integral integral = integral_of(state, a, b);
      const std::string where =
          concat(c.y, " on [", formula_number(a, 6), ", ", formula_number(b, 6), "]");
      ASSERT_TRUE(integral.obtained() && !integral.improper) << where;
      EXPECT_NEAR(integral.rounded(), c.value, 5.1e-5) << where;
      if (c.volume && integral.is_area) {
        EXPECT_NEAR(round_to_4_decimals(applications_of(state, a, b).volume.value()), *c.volume,
                    5.1e-5)
            << where;
      }
    }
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
