/*
 * Tests the numerical side of the many-variable chapter: double integrals, tangent planes, space
 * curves and the first view of a surface. Formulas are given as typed text, compiled, and their
 * results compared with closed forms. For integrals the outcome counts as much as the value, since
 * a singular or undefined integrand must be reported as such. Some tests set shared state first,
 * the variables P and Q or PlotWindow, and read results that depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "chapters/manyvar/double_integral.h"
#include "chapters/manyvar/planes.h"
#include "chapters/manyvar/space_curve.h"
#include "chapters/manyvar/surface.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "tests/chapters/manyvar/problems.h"

namespace orvalto::manyvar {
namespace {

// The y bounds are formulas that may depend on x, while the x bounds are plain numbers. The texts
// are only viewed, so they must outlive the call of result().
struct TypedIntegral {
  std::string_view integrand;
  std::string_view y_lower;
  std::string_view y_upper;
  Extended x_lower;
  Extended x_upper;

  SimpsonResult result() const {
    return double_integral(compiled(integrand),
                           {compiled(y_lower), compiled(y_upper), x_lower, x_upper});
  }
};

TEST(ManyVarIntegral, AgreesWithClosedForms) {
  const Extended root = std::sqrt(2.0L);
  // Both ranges of x*y^2 run backwards, so the two changes of sign cancel: the integral of x^4/3
  // from 0 to 3 is 243/15 = 16.2. sin(y)/y has no value at the corner where y is 0. One root is
  // followed 1e-11 past the end of its domain and must still converge.
  const std::pair<TypedIntegral, Extended> cases[] = {
      {{"1", "0", "x", 0, 1}, 0.5L},
      {{"x*y^2", "x", "0", 3, 0}, 16.2L},
      {{"x*y", "-1", "2", -1, 1}, 0},
      {{"exp(-x^2-y^2)", "-6", "6", -6, 6}, PI},
      {{"sin(y)/y", "x", "1", 0, 1}, 1 - std::cos(1.0L)},
      {{"sin(30*x)*y", "0", "2", 0, 3}, (1 - std::cos(90.0L)) / 15},
      {{"cos(x)*cos(x)", "0", "0.01", 0, 200 * PI}, PI},
      {{"x^2*y^2", "0", "1000", 0, 1000}, 1e18L / 9},
      {{"1", "-sqrt(1-x^2)", "sqrt(1-x^2)", -1, 1}, PI},
      {{"1", "0", "sqrt(3-x^2)", 0, std::sqrt(3.0L) + 1e-11L}, 3 * PI / 4},
      {{"sqrt(2-x^2-y^2)", "-sqrt(2-x^2)", "sqrt(2-x^2)", -root, root}, 4 * root * PI / 3},
  };
  for (const auto& [integral, exact] : cases) {
    const SimpsonResult result = integral.result();
    EXPECT_TRUE(result.converged()) << integral.integrand;
    // The relative part matters for the large case: near 1.1e17 it allows about 1.1e9, where 5e-6
    // alone could not be met.
    EXPECT_NEAR(result.value, exact, 5e-6 + 1e-8 * exact)
        << integral.integrand << " to " << integral.y_upper << " outcome " << int(result.outcome);
  }
}

// The place of the last digit of a number text; a trailing 0 of an integer is taken for no digit.
Extended unit_of_last_digit(const std::string& shown) {
  const std::size_t point = shown.find('.');
  if (point != std::string::npos) return std::pow(10.0L, -int(shown.size() - point - 1));
  const std::size_t last = shown.find_last_not_of('0');
  return std::pow(10.0L, int(shown.size() - 1 - (last == std::string::npos ? 0 : last)));
}

// exp(a*x+b*y)*x over a disc of radius r: 2*pi*r*a/s^2*(r*I0(r*s) - 2*I1(r*s)/s), s = |(a, b)|,
// the derivative by a of the integral of exp(a*x+b*y). The values grow fast, so the inner and the
// outer estimates leave few of their digits sure; each digit shown must be the integral's rounding.
TEST(ManyVarIntegral, EveryDigitShownOverADiscHolds) {
  std::mt19937 random(32);
  std::uniform_int_distribution<int> tenths(-40, 40);
  std::uniform_int_distribution<int> radius_tenths(5, 30);
  for (int round = 0; round < 12; ++round) {
    // The first round is fixed at a steep case, exp(3*x+6*y)*x over radius 3; the others are drawn
    // in tenths.
    const Extended a = round == 0 ? 3 : tenths(random) / 10.0L;
    const Extended b = round == 0 ? 6 : tenths(random) / 10.0L;
    const Extended r = round == 0 ? 3 : radius_tenths(random) / 10.0L;
    // With a = 0 the integral is 0 by symmetry, and no relative number of digits could be asked of
    // it. It also keeps s above 0 for the divisions below.
    if (a == 0) continue;
    const Extended s = std::hypot(a, b);
    const Extended exact =
        2 * PI * r * a / (s * s) *
        (r * std::cyl_bessel_il(0, r * s) - 2 * std::cyl_bessel_il(1, r * s) / s);
    const std::string r_text = formula_number(r, 6);
    const std::string bound = concat("sqrt(", formula_number(r * r, 6), "-x^2)");
    // The brackets around b keep the formula valid when b is negative, since "+" would otherwise
    // be followed by "-".
    const std::string integrand =
        concat("exp(", formula_number(a, 6), "*x+(", formula_number(b, 6), ")*y)*x");
    // The text joined here is a temporary, but it lives until the end of the whole statement and
    // so through result().
    const SimpsonResult result =
        TypedIntegral{integrand, concat("-", bound), bound, -r, r}.result();
    ASSERT_TRUE(result.converged()) << integrand << " over radius " << r_text;
    const std::string shown = format_number(result.value);
    // Reads the shown text back, so the rounding for display is tested together with the integral.
    // Half a unit of the last place is the most that correct rounding can be off.
    EXPECT_LE(std::abs(Extended(std::stold(shown)) - exact), unit_of_last_digit(shown) / 2)
        << integrand << " over radius " << r_text << " shows " << shown << " for " << exact;
    // Not so few as to say nothing.
    EXPECT_LE(unit_of_last_digit(shown), 1e-4L * std::abs(exact)) << shown;
  }
}

// Powers of x and y, a root singular at an end among them, over rectangles that may begin or end
// at the singular point. Each digit shown is the integral's own rounding, and there are at least
// two decimals.
TEST(ManyVarIntegral, ImproperPowersAreRightToTheDigitsShown) {
  struct Power {
    std::string_view text;
    Extended exponent;
  };
  // The # is the place for the variable's name; the constant has none and is left unchanged by
  // with.
  const Power powers[] = {{"1", 0}, {"#", 1}, {"#^2", 2}, {"sqrt(#)", 0.5L}, {"1/sqrt(#)", -0.5L}};
  std::mt19937 random(5);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(powers) - 1);
  std::uniform_real_distribution<double> length(0.2, 5);
  const auto with = [](std::string_view power, std::string_view name) {
    std::string text(power);
    if (const std::size_t at = text.find('#'); at != std::string::npos) text.replace(at, 1, name);
    return text;
  };
  // Ends with few decimals can be written out in the formula, so that the typed text and the
  // expected value speak of the same number.
  const auto to_thousandths = [](Extended value) { return std::round(value * 1000) / 1000; };
  int refused = 0;
  for (int round = 0; round < 30; ++round) {
    const Power& in_x = powers[pick(random)];
    const Power& in_y = powers[pick(random)];
    const Extended x_end = to_thousandths(length(random));
    const Extended y_end = to_thousandths(length(random));
    const std::string x_end_text = formula_number(x_end, 6);
    // Every other one from the far end, where 1/sqrt(x_end-x) stands for 1/sqrt(x).
    const std::string x_name = round % 2 == 1 ? concat("(", x_end_text, "-x)") : "x";
    const std::string integrand = concat(with(in_x.text, x_name), "*", with(in_y.text, "y"));
    // The integrand is a product of one function of x and one of y over a rectangle, so the
    // integral is a product too. Each factor is end^(e+1)/(e+1): 1/sqrt(x) up to 4 gives 2/0.5 =
    // 4. Turning x round to x_end-x does not change it.
    const Extended exact = std::pow(x_end, in_x.exponent + 1) / (in_x.exponent + 1) *
                           std::pow(y_end, in_y.exponent + 1) / (in_y.exponent + 1);
    const std::string y_end_text = formula_number(y_end, 6);
    const SimpsonResult result = TypedIntegral{integrand, "0", y_end_text, 0, x_end}.result();
    // Giving no value is allowed, but only in 3 of the 30 rounds, so a method that refuses hard
    // cases wholesale still fails.
    if (!result.converged()) {
      ++refused;
      continue;
    }
    const std::string shown = format_number(result.value);
    EXPECT_LE(std::abs(Extended(std::stold(shown)) - exact), unit_of_last_digit(shown) / 2)
        << integrand << " shows " << shown << " for " << exact;
    EXPECT_LT(std::abs(Extended(std::stold(shown)) - exact), 0.005L) << integrand;
  }
  EXPECT_LE(refused, 3);
}

TEST(ManyVarIntegral, GivesNoValueWhereThereIsNone) {
  // Undefined stands for a whole stretch without a value, as where y exceeds x under the root or
  // ln has a negative argument. NotConverged stands for integrals that grow without bound at a
  // point or line. 1/x from -1 to 1 belongs there although its halves would cancel by symmetry.
  const std::pair<TypedIntegral, SimpsonOutcome> cases[] = {
      {{"sqrt(x-y)", "0", "1", 0, 1}, SimpsonOutcome::Undefined},
      {{"1", "0", "ln(x)", -1, 1}, SimpsonOutcome::Undefined},
      {{"1/x", "0", "1", 0, 1}, SimpsonOutcome::NotConverged},
      {{"1/x", "0", "1", -1, 1}, SimpsonOutcome::NotConverged},
      {{"1/y", "0", "1", 0, 1}, SimpsonOutcome::NotConverged},
      {{"1/(x^2+y^2)", "-1", "1", -1, 1}, SimpsonOutcome::NotConverged},
  };
  for (const auto& [integral, outcome] : cases) {
    EXPECT_EQ(integral.result().outcome, outcome) << integral.integrand;
  }
}

TEST(ManyVarPlanes, TouchTheirSurfaces) {
  // The length of the point chooses the kind of surface. Two coordinates mean z = f(x, y); three
  // mean the level surface of f through the point. For x*y*z at (1, 2, -3) the gradient is (-6,
  // -3, 2) with length 7, and the constant 18 gives the distance 18/7.
  const struct {
    std::string_view function;
    SearchPoint point;
    std::string_view text;
    Extended distance_from_origin;
  } cases[] = {
      {"x^2+y^2", {1, 1}, "z= 2*x+2*y-2", 2 / 3.0L},
      {"x*y", {1, -1}, "z= -x+y+1", 1 / std::sqrt(3.0L)},
      {"x^2+y^2", {0, 0}, "z= 0", 0},
      {"11*x+5", {3, 4}, "z= 11*x+5", 5 / std::sqrt(122.0L)},
      {"x^2+y^2+z^2", {1, 0, 0}, "2*x-2 =0", 1},
      {"x*y*z", {1, 2, -3}, "-6*x-3*y+2*z+18 =0", 18 / 7.0L},
  };
  // The names shift here: text is the function's formula, and plane_text is the field called text.
  for (const auto& [text, point, plane_text, distance] : cases) {
    const Function f = typed_function(VARIABLE_LETTERS.substr(0, point.size()), text);
    const Vector gradient = gradient_at(f, build_partial_derivatives(f).value(), point).value();
    const Plane plane = tangent_plane(point, f(point).value(), gradient);
    EXPECT_EQ(tangent_plane_text(plane, point.size()), plane_text);
    EXPECT_NEAR(plane.distance_to({0, 0, 0}), distance, 1e-12) << text;
  }
}

// The derivatives have to be built before a point of the curve can be examined. If that fails the
// test is marked as failed, but the curve is still returned.
SpaceCurve typed_curve(const CurveTexts& texts) {
  SpaceCurve curve{{texts, {compiled(texts[0]), compiled(texts[1]), compiled(texts[2])}}, {}};
  EXPECT_TRUE(build_curve_derivatives(curve));
  return curve;
}

TEST(ManyVarCurve, HelicesHaveTheirKnownGeometry) {
  const SpaceCurve helix = typed_curve({"p*cos(t)", "p*sin(t)", "q*t"});
  std::mt19937 random(3);
  std::uniform_real_distribution<double> number(-4, 4);
  for (int round = 0; round < 20; ++round) {
    // The helix is compiled once, before the loop, and takes the current values of P and Q when it
    // is evaluated. The radius lies between 1 and 9 and so stays positive; the pitch may be
    // negative, which tests the sign of the torsion.
    const Extended radius = FormulaVariables['P'] = 5 + number(random);
    const Extended pitch = FormulaVariables['Q'] = number(random);
    const Extended squared_speed = radius * radius + pitch * pitch;
    const Real6 t = number(random);
    const CurvePoint point = curve_point_state(helix, t).value();
    EXPECT_NEAR(point.curvature.value(), radius / squared_speed, 1e-12);
    EXPECT_NEAR(point.torsion.value(), pitch / squared_speed, 1e-12);
    EXPECT_NEAR(dot(point.normal, Vector{-std::cos(t), -std::sin(t), 0}), 1, 1e-12);
    EXPECT_NEAR(point.binormal[2], radius / std::sqrt(squared_speed), 1e-12);
    // The speed of a helix is constant, so one turn is 2*pi times that speed.
    EXPECT_NEAR(curve_arc_length(helix, 0, 2 * PI).value, 2 * PI * std::sqrt(squared_speed), 1e-9);
  }
}

TEST(ManyVarCurve, WhatDoesNotExistIsLeftOut) {
  // Both 2*t and 3*t^2 vanish at 0, so the curve has a cusp without a tangent direction. The
  // straight line below has a tangent, but its second derivative is 0 and singles out no normal.
  EXPECT_TRUE(curve_point_state(typed_curve({"t^2", "t^3", "0"}), 0).value().singular);
  const CurvePoint straight = curve_point_state(typed_curve({"t", "2*t", "3*t"}), 1).value();
  EXPECT_TRUE(straight.normal.empty());
  EXPECT_FALSE(straight.torsion);

  const SpaceCurve logarithm = typed_curve({"t", "ln(t)", "0"});
  EXPECT_FALSE(curve_point_state(logarithm, -1));
  EXPECT_EQ(curve_arc_length(logarithm, -2, -1).outcome, SimpsonOutcome::Undefined);
}

TEST(ManyVarSurface, TheFirstViewHoldsItsValues) {
  // A constant gets one unit on either side, so 7 is shown from 6 to 8. The range for 1000*y ends
  // at 100 either way, and ln(-9+x), which has no value up to x = 9, falls back to -1 to 1.
  const std::pair<std::string_view, Range> cases[] = {
      {"x+y", {-3.6L, 4}},      {"7", {6, 8}},          {"ln(-9+x)", {-1, 1}},
      {"0", {-1, 1}},           {"-500", {-501, -499}}, {"1000*y", {-100, 100}},
      {"200+x", {198, 202.4L}}, {"1/x", {-2.5L, 2.5L}},
  };
  for (const auto& [text, z] : cases) {
    // The height z of the surface is kept as the y range of the shared PlotWindow, which is set
    // anew for each case before it is read.
    set_first_surface_view(compiled(text));
    EXPECT_NEAR(PlotWindow.y().min, z.min, 1e-9) << text;
    EXPECT_NEAR(PlotWindow.y().max, z.max, 1e-9) << text;
  }
}

}  // namespace
}  // namespace orvalto::manyvar
