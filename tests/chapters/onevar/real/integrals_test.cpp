/*
 * Integrates typed functions and compares outcome, value and derived measures with closed forms or
 * tabled numbers. A text becomes a function state, integrate() gives an Integral with outcome,
 * value, error and flags, and integral_applications() takes that same integral, with the same
 * bounds, for arc length, centres, volume and surface. The outcome has to be looked at before the
 * value, for an integral can be refused or called divergent. Ordinary values are held to about
 * four decimals, improper ones to thirtieths. Fixed seeds make a run repeatable, though another
 * standard library may map its distributions differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>
#include <string>

#include "chapters/onevar/real/applications.h"
#include "kit/dialogs/value_input.h"
#include "kit/text/term_text.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

// Used as a bound with either sign, for the infinite end on that side.
constexpr Extended INF = INFINITE_POINT;

// The bounds pass through Real6, and their texts are mere names. Where the typed decimals of a
// bound matter, integral_between() is used instead.
Integral integral_of(const RealFunctionState& state, Extended a, Extended b) {
  return integrate(state, {"a", Real6(a)}, {"b", Real6(b)});
}

// The integral is computed first and handed on, so both steps see the same rounded bounds.
Applications applications_of(const RealFunctionState& state, Real6 a, Real6 b) {
  return integral_applications(state, a, b, integral_of(state, a, b));
}

// ESC ends the integration of every piece between steps, not only of the piece it came in.
TEST(RealIntegrals, EscEndsAnIntegralOfManyPieces) {
  // The largest x at which the integrand was asked for shows how far the integration came.
  Extended farthest = 0;
  const Integrand counted = [&farthest](Extended x) -> Value {
    farthest = std::max(farthest, x);
    return std::sin(x);
  };
  // Nine steps cut the interval from 0 to 10 into ten pieces.
  const Extended steps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The key waits before the integration starts, so the first look at the keyboard finds it.
  display().keys.push({RAW_ESCAPE});
  EXPECT_EQ(integrate_between_steps(counted, 0, 10, steps).outcome, SimpsonOutcome::BrokenOff);
  // Nothing beyond the first piece was evaluated. The outcome alone would not show that the later
  // pieces were left out.
  EXPECT_LE(farthest, 1);
}

TEST(RealIntegrals, TheIntegralOfADerivativeIsTheRiseOfTheFunction) {
  std::mt19937 random(1);
  // Bounds above 0 keep sqrt(x) and ln(x) defined and the singular end at 0 out of the interval.
  // As b is a plus another such number, it can reach 18.
  std::uniform_real_distribution<double> place(0.1, 9);
  for (const char* y : {"(sin(x))^2*x", "sqrt(x)*ln(x)", "exp(-x)/(1+x^2)", "cos(16*x)", "x^5"}) {
    const RealFunctionState primitive = typed_function(y);
    // The derivative goes back in as typed text, so its text form is tested along with the
    // integration.
    const RealFunctionState state = typed_function(to_utf8(primitive.dy.text));
    for (int i = 0; i < 10; ++i) {
      const Extended a = place(random);
      const Extended b = a + place(random);
      const Integral integral = integral_of(state, a, b);
      ASSERT_TRUE(integral.obtained() && !integral.improper) << y;
      // The expected value comes from the function itself at both ends, so no antiderivative has
      // to be known.
      EXPECT_NEAR(integral.value, *primitive.y()(b) - *primitive.y()(a), 1e-4) << y;
    }
  }
}

TEST(RealIntegrals, ImproperOnesAreRoundedToAThirtieth) {
  struct Case {
    const char* y;
    Extended a, b, value;
  };
  // Some values by hand: 1/x^1.2 from 1 on gives 1/0.2 = 5, and 1/x^0.999 up to 1 gives 1/0.001 =
  // 1000. With x = exp(-t), (-ln(x))^6/sqrt(x) becomes t^6*exp(-t/2), whose integral is 720*2^7 =
  // 92160. The bell curve around 20 has its weight far from 0, where a search from the origin
  // could miss it.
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
    // The flag is required as well, even for sin(x)/x, which has a limit at 0 but no value there.
    EXPECT_TRUE(integral.obtained() && integral.improper) << c.y;
    // Rounding to thirtieths alone can move a value by 1/60. The tolerance of 1/50 leaves 1/300
    // for the integration itself.
    EXPECT_NEAR(integral.rounded(), c.value, 1 / 50.0) << c.y;
  }
}

// Divergent is a statement about the function, while Impossible only says that no answer is given.
// It is also accepted where a value exists: 1/x from 1 to 1e6 has ln(1e6), about 13.8.
TEST(RealIntegrals, OnlyADivergentOneIsCalledDivergent) {
  using enum IntegralOutcome;
  struct Case {
    const char* y;
    Extended a, b;
    IntegralOutcome outcome;
  };
  // Among the hard ones are the slow divergences: from 0.5 down to 1E-30, the integral of
  // 0.001/(x*ln(x)) changes by only about 0.0046. On both sides of 0 the infinities of 1/x^2 have
  // the same sign and those of 1/x opposite ones, hence the different outcomes.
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
  // p runs from 0.001 to 1.6 in whole thousandths, so its text with six digits is exact and the
  // typed power is the one in the formula for the value.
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
    // A factor from 1 to 3.9, in tenths.
    const Extended c = 1 + static_cast<int>(random() % 30) / 10.0L;
    const std::string cs = formula_number(c, 6);
    // With u = ln(x), or -ln(x) near 0, the two logarithmic integrands become 1/u^p from ln(2) to
    // infinity, which explains their common value. At p = 1 the first four have no value. The last
    // two converge for any p drawn.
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
        // A refusal is not wrong in itself, but it is counted, so that refusing too often fails at
        // the end.
        ++refused;
        continue;
      }
      if (!k.value) {
        EXPECT_EQ(integral.outcome, IntegralOutcome::Divergent) << k.y << " has a value";
      } else if (*k.value < 1e6) {
        ASSERT_TRUE(integral.obtained()) << k.y << " is called divergent";
        // Thirtieths as before, plus a relative part for large values: at 500 it adds 0.05.
        EXPECT_NEAR(integral.rounded(), *k.value, 1 / 50.0 + 1e-4 * *k.value) << k.y;
      }
    }
  }
  std::cout << cases << " improper integrals, " << refused << " cannot be calculated\n";
  // At most one in twenty may be refused. Without this limit the test would pass if no integral
  // were ever calculated.
  EXPECT_LE(refused, cases / 20);
}

// Bounds as the dialog reads them from their texts.
Integral integral_between(const std::string& y, const std::string& a, const std::string& b) {
  const auto bound = [](const std::string& text) {
    // Infinity has to be tried first: its text "00" would otherwise be evaluated as the number 0.
    if (const auto end = infinite_point(text)) return *end;
    // The typed text travels with the rounded value, so the decimal that a Real6 misses is still
    // known.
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
  // The first four are exact in binary. The others are not, so the typed singularity and the Real6
  // bound lie slightly apart. Sixty rounds use each end at least six times.
  const char* const ends[] = {"0", "1", "2.5", "1000", "2.72", "1.71", "0.7", "12.345", "-3.1"};
  int cases = 0;
  int refused = 0;
  for (int i = 0; i < 60; ++i) {
    // p from 0.9 to 1.1, with up to five decimals, and often only its last one away from 1.
    const int digits = decimals(random);
    // The last decimal place of p, between the second and the one drawn above. The distribution is
    // built anew because its upper limit changes.
    const int first = std::uniform_int_distribution<int>(2, digits)(random);
    // A departure of 3 at the third place gives p = 1.003. A departure of 0 gives p = 1, where all
    // four integrals diverge.
    const Extended p = 1 + departure(random) * std::pow(10.0L, -first);
    const std::string power = formula_number(p, 8);
    const std::string c = ends[i % std::size(ends)];
    // The interval up to c1 has length 1, so 1/(1-p) holds for any end c.
    const std::string c1 = formula_number(*evaluate_term(c) + 1, 8);
    // The inner brackets let a negative end follow the minus sign: (x-(-3.1)).
    const std::string distance = c == "0" ? "x" : concat("(x-(", c, "))");
    struct Case {
      std::string y, a, b;
      Value value;  // nothing: divergent
    };
    // The singular end is in turn the lower one, the upper one, the lower one with an exponential
    // tail to infinity, and none, with the border at infinity instead. For p = 0.99 the first
    // value is 100, and the third is the gamma function at 0.01.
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
        // Purely absolute, 1/60 for the rounding and a thousandth of a thirtieth for the
        // integration, although the values can reach 1E5.
        EXPECT_NEAR(integral.rounded(), *k.value, 1 / 60.0 + 1e-3 / 30) << where;
      }
    }
  }
  std::cout << cases << " integrals at the border, " << refused << " cannot be calculated\n";
  // Twice the share allowed above, as these powers lie much closer to the border.
  EXPECT_LE(refused, cases / 10);
}

// Integrands that jump inside the interval or at its ends, against their integrals piece by piece.
TEST(RealIntegrals, JumpsAreIntegratedPieceByPiece) {
  std::mt19937 random(4);
  std::uniform_int_distribution<int> thousandths(-2500, 2500);
  // Three decimals, so that the differences and quarters formed below stay short.
  const auto draw = [&] { return thousandths(random) / 1000.0L; };
  for (int i = 0; i < 25; ++i) {
    Extended a = draw();
    Extended b = draw();
    if (b < a) std::swap(a, b);
    // Very short intervals are left out, so fewer than 25 may be tested.
    if (b - a < 0.1L) continue;
    // The remainder of i places t at the lower end, a quarter, a half, three quarters and the
    // upper end in turn.
    const Extended t = a + (b - a) * (i % 5) / 4;  // at the ends too
    // A quarter of a thousandth is 0.00025, so t has at most five decimals and eight digits hold
    // it.
    const std::string ts = formula_number(t, 8);
    const Extended k = std::array{1.0L, 2.5L, 3.0L}[i % 3];
    // The integral of ent(k*x) from a to b, step by step.
    Extended steps = 0;
    for (Extended x = a; x < b;) {
      // The end of the step that x is in. Where x is itself a jump, k*x may come out just below
      // the whole number, and without the 1e-12 next would be x again and the loop would never
      // end.
      const Extended next = std::min(b, (std::floor(k * x + 1e-12L) + 1) / k);
      // The height is taken in the middle, well away from the jumps. For k = 2.5 the step from 0.4
      // to 0.8 has the height floor(1.5) = 1 and adds 0.4.
      steps += std::floor(k * (x + next) / 2) * (next - x);
      x = next;
    }
    const Extended e = std::exp(1.0L);
    const auto power = [](Extended x, int n) { return std::pow(x, n); };
    // t held within the interval, since its computation may round it just past an end. Then the
    // part before or after it is empty and adds 0.
    const Extended until = std::min(std::max(t, a), b);
    struct Case {
      std::string y;
      Extended value;
      Value volume = {};
    };
    // The integrals are split at t by hand. For sgn the part before t counts negatively. For bo
    // only the part before t counts, and its volume is π times the integral of cos(x)^2, which is
    // x/2+sin(2x)/4. Only that case has a volume to compare.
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
      // Rounding to four decimals can be off by 5E-5; the rest, 1E-6, is left for the integration.
      EXPECT_NEAR(integral.rounded(), c.value, 5.1e-5) << where;
      // cos(x) turns negative beyond π/2, and then the integral is not an area and the volume is
      // not compared.
      if (c.volume && integral.is_area) {
        EXPECT_NEAR(round_to_4_decimals(applications_of(state, a, b).volume.value()), *c.volume,
                    5.1e-5)
            << where;
      }
    }
  }
}

// Random smooth positive functions on random intervals, with every application, against mpmath at
// 25 digits (and the derivative of sympy for the arc). Each value holds to within its own error
// bound, and to the four decimals that are shown where that bound is smaller.
TEST(RealIntegrals, RandomIntegralsWithAllApplicationsHoldToTheirDigits) {
  // The first value is the integral, and the other seven follow in the order in which the measures
  // are listed below.
  struct Case {
    const char* y;
    Extended a, b;
    // integral, arc length, centre of the area, volume, centre of the curve, surface
    std::array<Extended, 8> values;
  };
  // A new row needs a positive function, or is_area fails. Its numbers can be checked against each
  // other: the volume is 2π times the height of the area's centre times the area, and the surface
  // is 2π times the height of the curve's centre times the arc length. In the first row
  // 2π*3.04659*25.09265 gives 480.331.
  const Case cases[] = {
      {"exp(0.4*x)",
       0.18L,
       6.02L,
       {25.0926503294895L, 12.0622719760909L, 4.14528141975072L, 3.04659270498085L,
        480.331204028755L, 3.83488669629788L, 5.58581259539825L, 423.345888127799L}},
      {"(2.1+cos(x^2/3.9))*exp(-x/5.5)",
       -1.15L,
       2.29L,
       {9.48568608317224L, 4.11363806888746L, 0.351834253743589L, 1.44573598955195L,
        86.1663325663461L, 0.626533880069588L, 2.72087206125069L, 70.3257006932579L}},
      {"1+x^2/6.2",
       -1.2L,
       2.35L,
       {4.34063844086022L, 3.78814256672987L, 0.734314884027702L, 0.635519167077413L,
        17.3325369160976L, 0.62828479251975L, 1.23885152943736L, 29.4866506898902L}},
      {"exp(-0.6*x)",
       1.94L,
       4.8L,
       {0.426833296456461L, 2.87408756395466L, 2.97978093618571L, 0.0920923758855361L,
        0.246980028481017L, 3.36661425720294L, 0.149558343922234L, 2.70078809996092L}},
      {"1+x^2/3.2",
       1.73L,
       6.13L,
       {27.8550708333333L, 11.7544507788361L, 4.5559578410095L, 3.95016384292621L,
        691.352034127207L, 4.27492128047739L, 7.18102595554607L, 530.357489979268L}},
      {"sqrt(2.8+x^2)",
       1.67L,
       5.54L,
       {15.5019099007133L, 5.17039960035412L, 3.88360120191449L, 2.12750130217712L,
        207.221546873083L, 3.63917426528348L, 4.0359099738218L, 131.112907399079L}},
      {"(2.0+cos(x^2/5.1))*exp(-x/6.8)",
       -0.96L,
       3.44L,
       {10.2306046627384L, 5.17812715379315L, 0.839950900864372L, 1.28089185770218L,
        82.3367339857309L, 1.33574182783575L, 2.26740621291506L, 73.7703614583657L}},
      {"sqrt(3.2+x^2)",
       0.3L,
       7.45L,
       {31.4151145919555L, 9.31224868117007L, 4.70895086314359L, 2.55772118645215L,
        504.860877115656L, 4.02447441381485L, 4.51713115317924L, 264.299982185144L}},
      {"(2.4+cos(x^2/2.1))*exp(-x/7.6)",
       1.23L,
       4.53L,
       {5.25063783712064L, 5.48417449222276L, 2.74081771108861L, 0.877472230978793L,
        28.9484499035615L, 2.91283341482418L, 1.60672181835996L, 55.3645563321253L}},
      {"(x+0.8)*ln(x+4.7)",
       -0.46L,
       3.82L,
       {20.5124273062655L, 10.3522627150331L, 2.38579795005191L, 3.18160662119365L,
        410.056221104522L, 1.83031846533783L, 5.12328437538233L, 333.244979938567L}},
      {"1+x^2/3.6",
       -0.77L,
       4.13L,
       {11.4649564814815L, 7.37260819780204L, 2.47812581866821L, 1.59516032722325L,
        114.909680951855L, 2.10834944430062L, 2.78147056119036L, 128.847350028812L}},
      {"exp(sin(1.6*x))",
       -1.88L,
       0.1L,
       {1.12161426127129L, 2.50032892618149L, -0.816307996907941L, 0.319332785565911L,
        2.25043721183959L, -0.842835863767872L, 0.612105639179896L, 9.61619793760738L}},
      {"1.4/(1+(x-2.1)^2)",
       1.58L,
       2.88L,
       {1.59872382015605L, 1.57363743377052L, 2.20329217410112L, 0.624089996634756L,
        6.26903270585191L, 2.24368115543326L, 1.21639704489278L, 12.0270717766264L}},
      {"1+x^2/7.1",
       0.08L,
       4.66L,
       {9.330900657277L, 5.69285707578828L, 2.94281135066874L, 1.22176435148912L, 71.629329060581L,
        2.57745183331856L, 2.182286120074L, 78.0587943968827L}},
      {"1.7+tanh(0.9*(x-0.8))",
       -0.14L,
       7.27L,
       {17.9392031281805L, 7.90801331579048L, 3.89227775807179L, 1.257351622384L, 141.722812495181L,
        3.39694815088263L, 2.37936650020175L, 118.224804088409L}},
      {"1.4+tanh(2.9*(x-0.0))",
       -0.37L,
       4.27L,
       {10.3578611461224L, 5.70928159631577L, 2.10228487049946L, 1.15516931815258L,
        75.1788362035147L, 1.5891111122408L, 2.08436903721509L, 74.7714745952403L}},
      {"1.3+tanh(2.6*(x-1.0))",
       1.69L,
       7.05L,
       {12.3175084122845L, 5.36366415522592L, 4.37211780177478L, 1.14903198582559L,
        88.9272483558277L, 4.36823677274212L, 2.29801954107618L, 77.4453171294978L}},
      {"1.5+tanh(1.4*(x-0.4))",
       -1.21L,
       0.06L,
       {0.860313459416278L, 1.42408713594175L, -0.49884806883356L, 0.355207601824988L,
        1.92007784866958L, -0.533007354639381L, 0.696406687326308L, 6.23131010283843L}},
      {"1+x^2/2.8",
       0.58L,
       7.61L,
       {59.4723772619048L, 22.1099380028553L, 5.51895183873868L, 6.41472063111724L,
        2397.02693483578L, 4.95136959076597L, 10.9884020086126L, 1526.51801094607L}},
      {"1.3+tanh(2.4*(x-0.4))",
       1.22L,
       8.38L,
       {16.4599425109696L, 7.16173116364122L, 4.80165000784992L, 1.14944175355426L,
        118.876264950735L, 4.79916029421156L, 2.29886876661165L, 103.445609461579L}},
      {"1.6+tanh(2.9*(x-1.0))",
       0.95L,
       7.42L,
       {16.5293713626778L, 7.13331504626216L, 4.23851046690055L, 1.28275623247968L,
        133.223346523415L, 3.90226207206454L, 2.49777151584805L, 111.949970198766L}},
      {"(x+1.4)*ln(x+3.8)",
       0.79L,
       3.76L,
       {19.945269530631L, 7.70037301800468L, 2.53750482102188L, 3.67299900936522L,
        460.299591104943L, 2.33611963533443L, 6.86173686438986L, 331.990526845825L}},
      {"exp(sin(1.4*x))",
       0.3L,
       4.7L,
       {5.55708797179676L, 6.69194686098113L, 1.84422277894914L, 0.904518113240039L,
        31.5823475520723L, 2.31606907221181L, 1.3909930169154L, 58.4867247749827L}},
      {"exp(sin(0.7*x))",
       -0.67L,
       7.2L,
       {10.8290017108433L, 9.35327832843889L, 2.55832748542646L, 0.932535499750292L,
        63.4502977164036L, 3.11459599772952L, 1.42239831187459L, 83.5920458793599L}},
      // Nested ones, as the Taylor test draws them, lifted by 2.
      {"2+(ln(1+(1/(1+(x^3)^2))^2))",
       1.12L,
       1.97L,
       {1.71478330588921L, 0.869247522184106L, 1.54249743188487L, 1.00885607290937L,
        10.8697192701773L, 1.53723209663014L, 2.01855200729285L, 11.0246109649636L}},
      {"2+(((1/(1+(1.0*x)^2)))*(x))*(x)",
       -1.83L,
       0.94L,
       {6.48483561465184L, 3.0673287083159L, -0.505730776352143L, 1.18364728237167L,
        48.2282102132244L, -0.423475999073864L, 2.33820620971548L, 45.0633005402898L}},
      {"2+(cos((x^2)))",
       -1.87L,
       0.67L,
       {6.30395768635005L, 3.73636122643152L, -0.421492890178009L, 1.3401099235769L,
        53.0803259337583L, -0.807255635494434L, 2.3051751648863L, 54.1168683729851L}},
      {"2+(cos((x-1.2)))",
       -1.86L,
       1.22L,
       {6.2615008184536L, 3.75851614699535L, -0.0162776400547979L, 1.13673905955609L,
        44.7217812623571L, -0.329133301928614L, 2.02702989393064L, 47.869230064577L}},
      {"2+((x-1.3)+(1.3*x))",
       0.62L,
       2.28L,
       {6.6981L, 4.16325881972284L, 1.58089384551838L, 2.16802792234614L, 91.2423299242545L, 1.45L,
        4.035L, 105.549655016886L}},
      {"2+(sin(x))",
       1.11L,
       4.07L,
       {6.96377144314939L, 3.61511601183537L, 2.37922602019138L, 1.2532277641991L,
        54.8345627634867L, 2.67018948305866L, 2.30210374688181L, 52.2910062017572L}},
      {"2+(1/(1+x^2))",
       0.23L,
       3.65L,
       {7.91731714161714L, 3.59696732615652L, 1.84086875288831L, 1.17123809403027L,
        58.2643759510921L, 1.88761311820415L, 2.32946924253914L, 52.6469652146579L}},
      {"2+(exp(0.3*(exp(0.3*((x-0.7)+(x^2))))))",
       -0.63L,
       0.13L,
       {2.47979396402403L, 0.761442245142076L, -0.249338582223218L, 1.63146068606383L,
        25.4197971061925L, -0.249569575859501L, 3.26290962920051L, 15.6106821785584L}},
      {"2+(exp(0.3*(((x^3)+(x^2))+(x-1.0))))",
       -1.37L,
       0.74L,
       {5.72692803094595L, 2.33245047700516L, -0.275893601775651L, 1.3631956006401L,
        49.0523444971503L, -0.264439737214508L, 2.73429446980972L, 40.0716830811712L}},
      {"2+(exp(0.3*(sin((ln(1+x^2))))))",
       -1.25L,
       -0.17L,
       {3.38179049045071L, 1.11357308583145L, -0.718199555683578L, 1.56673210267484L,
        33.2905759819873L, -0.712010332272426L, 3.13178393872449L, 21.9124221783622L}},
      {"2+(1/(1+(1/(1+(x^3)^2))^2))",
       -0.4L,
       2.9L,
       {9.22253714845677L, 3.44854726597796L, 1.32013844769702L, 1.40653955940639L,
        81.5046211282897L, 1.2369159865007L, 2.79263650163489L, 60.5104609727556L}},
      {"2+((1/(1+(sin((x^3)))^2)))*((ln(1+((1.0*x))*((x^2))^2)))",
       0.33L,
       2.51L,
       {7.41492022438852L, 17.0905839344754L, 1.62153195919782L, 1.90719808326207L,
        88.8550576234981L, 1.98670676642764L, 4.54769926840819L, 488.346981536136L}},
      {"2+(cos((0.5*x)))",
       0.88L,
       1.88L,
       {2.76323727067823L, 1.04976164778435L, 1.37046155479877L, 1.38313633460131L,
        24.0139187382502L, 1.38452436559791L, 2.76180419485985L, 18.216437806646L}},
      {"2+(ln(1+(ln(1+(exp(0.3*(x-1.3)))^2))^2))",
       0.51L,
       3.82L,
       {8.99287900549534L, 3.51545953632605L, 2.28585813697794L, 1.38038441518847L,
        77.9971377935383L, 2.18632618438596L, 2.72440488853257L, 60.1774281096322L}},
      {"2+(cos(((x)*(x)+x)))",
       -0.19L,
       2.01L,
       {4.80012894013996L, 4.85866373946235L, 0.784373071387813L, 1.21214324231629L,
        36.5583609531872L, 1.13948145370962L, 2.07144466964002L, 63.2368238721394L}},
      {"2+(ln(1+x^2))",
       -1.67L,
       0.89L,
       {6.26082305183376L, 3.26018857607548L, -0.479043400207229L, 1.25461214061925L,
        49.3538212417576L, -0.42323146749014L, 2.47785788909927L, 50.7573552303405L}},
      {"2+(sin(x))",
       -1.17L,
       2.65L,
       {8.91173388018652L, 4.63769481231419L, 1.00161165127566L, 1.25146163939132L,
        70.0744373681053L, 0.687930015666986L, 2.29864322472146L, 66.9813048313343L}},
      {"2+(x)*((x-1.1))",
       0.11L,
       2.9L,
       {9.090378L, 6.70061264589494L, 1.8852618777239L, 2.04390797250015L, 116.740929978606L,
        1.90048070671219L, 4.07673242604309L, 171.635290222194L}},
      {"2+(sin(x))",
       -1.66L,
       1.54L,
       {6.28012312398107L, 3.87871824403125L, 0.272608153033195L, 1.1106047920868L, 43.82355144547L,
        -0.0495526420085714L, 1.96906209036389L, 47.9874322792155L}},
      {"2+(exp(0.3*(cos((x^2)))))",
       0.9L,
       1.96L,
       {3.09387978613443L, 1.21016239874773L, 1.41367618354918L, 1.46389852891326L,
        28.457338362036L, 1.41450516202689L, 2.92645747342518L, 22.2518303677731L}},
      {"2+((x-0.8)+(x^3))",
       -0.14L,
       1.82L,
       {6.7413024L, 8.38126816934507L, 1.18373770303693L, 2.43307143202227L, 103.057247016152L,
        1.2005376582959L, 4.92063705128579L, 259.125968001064L}},
      {"2+(tanh(((x^2)+(x^3))))",
       0.4L,
       3.25L,
       {8.33579979285278L, 3.22405205606008L, 1.85666572169032L, 1.46789549757543L,
        76.8815768263873L, 1.68748136027585L, 2.88391252937992L, 58.4203288896669L}},
      {"2+(1/(1+(x^3)^2))",
       -0.96L,
       2.72L,
       {9.28841417573699L, 4.26165769020249L, 0.719153271278608L, 1.29901258395186L,
        75.8114493011533L, 0.814992376179281L, 2.53487403907695L, 67.8757771041361L}},
      {"2+(exp(0.3*(tanh((x^3)))))",
       -1.89L,
       0.26L,
       {6.16485736142682L, 2.18527523860379L, -0.792070002405197L, 1.43582295243819L,
        55.61651762794L, -0.814629803300127L, 2.86740187673986L, 39.3708307051931L}},
      {"2+(ln(1+(cos((ln(1+(x^3)^2))))^2))",
       -1.14L,
       0.21L,
       {3.56011981723909L, 1.6506906046976L, -0.452956898099727L, 1.32139134598485L,
        29.5580610050714L, -0.567985305371691L, 2.59053141653539L, 26.8679425682675L}},
      {"2+(exp(0.3*(sin((x-1.5)))))",
       0.07L,
       0.65L,
       {1.60339701179862L, 0.583004043436165L, 0.360965876882857L, 1.38228616730925L,
        13.9257598102656L, 0.36057654804449L, 2.76453408222659L, 10.1268268320424L}},
      {"2+(exp(0.3*(sin(((0.2*x))*((0.7*x))))))",
       1.98L,
       5.39L,
       {10.8473556883413L, 3.51249216974785L, 3.64662145316173L, 1.59497266971394L,
        108.706870961468L, 3.70339695228706L, 3.17805649790431L, 70.1385602422649L}},
      {"2+(exp(0.3*(exp(0.3*(sin(x))))))",
       0.23L,
       2.15L,
       {6.6521170547156L, 1.92739637671402L, 1.19481974143482L, 1.73250488563645L,
        72.4126129746782L, 1.18859494158637L, 3.46454014979494L, 41.9562346099387L}},
      {"2+(exp(0.3*x))",
       -1.01L,
       0.98L,
       {5.99061602432163L, 2.08176374599374L, 0.0180322515940585L, 1.51018607453115L,
        56.8436312566805L, -0.00665571127093835L, 3.01290250996135L, 39.4090883613307L}},
      {"2+(tanh((tanh(x))))",
       -0.02L,
       3.5L,
       {9.27826489472139L, 3.74254451852233L, 1.79965261945335L, 1.32502416501294L,
        77.2450101521421L, 1.65653106277039L, 2.61449529148265L, 61.4801201379657L}},
  };
  int refused = 0;
  for (const Case& c : cases) {
    const RealFunctionState state = typed_function(c.y);
    const Integral integral = integral_of(state, c.a, c.b);
    ASSERT_TRUE(integral.obtained() && !integral.improper && integral.is_area) << c.y;
    // The integral may miss by its own stated error, but where that is smaller, half a unit of the
    // fourth decimal is allowed.
    EXPECT_NEAR(integral.value, c.values[0], std::max(integral.error, 5e-5L)) << c.y;
    // The same rounding of the bounds as in integral_of(), so the measures belong to the integral
    // passed in.
    const Applications results = integral_applications(state, Real6(c.a), Real6(c.b), integral);
    // The order must match the table, shifted by one because the integral comes first there.
    const Measure measures[] = {results.arc_length, results.area_centre_x,  results.area_centre_y,
                                results.volume,     results.curve_centre_x, results.curve_centre_y,
                                results.surface};
    for (std::size_t i = 0; i < std::size(measures); ++i) {
      // A measure can be absent. It is counted and passed over here, since reading its value would
      // fail, and the count is judged at the end.
      if (!measures[i]) {
        ++refused;
        continue;
      }
      EXPECT_NEAR(measures[i]->value, c.values[i + 1], std::max(measures[i]->error, 5e-5L))
          << c.y << " on [" << c.a << ", " << c.b << "], application " << i;
    }
  }
  // These functions are smooth and positive, so no application may be refused.
  EXPECT_EQ(refused, 0);
}

TEST(RealIntegrals, ASemicircleGivesTheMeasuresOfTheSphere) {
  // A half circle of radius 2 around (1, 0). Its slope is infinite at both ends, so the arc length
  // and the surface have to cope with an unbounded derivative there.
  const Applications results = applications_of(typed_function("sqrt(4-(x-1)^2)"), -1, 3);
  // With r = 2: arc π*r, centre of the area at 4r/(3π), volume 4π*r^3/3, centre of the curve at
  // 2r/π, surface 4π*r^2. By symmetry both centres have x = 1.
  EXPECT_NEAR(results.arc_length.value(), 2 * PI, 1e-4);
  EXPECT_NEAR(results.area_centre_x.value(), 1, 1e-4);
  EXPECT_NEAR(results.area_centre_y.value(), 8 / (3 * PI), 1e-4);
  EXPECT_NEAR(results.volume.value(), 32 * PI / 3, 1e-4);
  EXPECT_NEAR(results.curve_centre_x.value(), 1, 1e-4);
  EXPECT_NEAR(results.curve_centre_y.value(), 4 / PI, 1e-4);
  EXPECT_NEAR(results.surface.value(), 16 * PI, 1e-4);
}

TEST(RealIntegrals, ArcLengthsAreRightToTheLastDigitShown) {
  // The root of 1+sinh(x)^2 is cosh(x), so the length from 0 to 5 is sinh(5).
  EXPECT_NEAR(*applications_of(typed_function("cosh(x)"), 0, 5).arc_length, std::sinh(5.0), 5e-5);
  // Two straight pieces of length √2 that meet in a corner, where the derivative jumps.
  EXPECT_NEAR(*applications_of(typed_function("abs(x)"), -1, 1).arc_length, std::sqrt(8.0), 5e-5);
  // One arch of a cycloid with radius 10: its area is 3π*r^2 and its length 8r. It also takes the
  // integral and the arc length through the form by parameter.
  const RealFunctionState cycloid = typed_function("10*(1-cos(t))", "10*(t-sin(t))");
  EXPECT_NEAR(integral_of(cycloid, 0, 2 * PI).value, 300 * PI, 5e-5);
  EXPECT_NEAR(*applications_of(cycloid, 0, 2 * PI).arc_length, 80, 5e-5);
}

TEST(RealIntegrals, AnEmptyOrSignedAreaHasNoCentre) {
  const Applications flat = applications_of(typed_function("0"), 0, 2);
  // The centre of an area divides by the area, which is 0 here. The curve still has a length, and
  // so a centre, in the middle at 1.
  EXPECT_FALSE(flat.area_centre_x || flat.area_centre_y);
  EXPECT_NEAR(flat.curve_centre_x.value(), 1, 1e-6);
  const Applications wave = applications_of(typed_function("sin(x)"), 0, 2 * PI);
  // Over a whole period the parts above and below the axis cancel. What needs an area is withheld,
  // while the arc length does not depend on the sign.
  EXPECT_TRUE(wave.arc_length && !wave.area_centre_x && !wave.volume && !wave.surface);
}

}  // namespace
}  // namespace orvalto::real
