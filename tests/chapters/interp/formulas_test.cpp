#include <gtest/gtest.h>

#include <cctype>
#include <string_view>

#include "chapters/interp/spline_text.h"
#include "chapters/interp/state.h"
#include "platform/text.h"
#include "tests/chapters/interp/random_points.h"

namespace orvalto::interp {
namespace {

using Points = std::vector<DataPoint>;

// As if the user had typed the text into another chapter.
Extended typed_value(const std::string& text, Extended x) {
  CompiledFormula compiled;
  EXPECT_FALSE(compile_formula("X", text, compiled)) << text;
  FormulaVariables['X'] = x;
  const Extended value = evaluate_formula(compiled);
  EXPECT_FALSE(FormulaErrorFlag) << text;
  return value;
}

TEST(InterpFormulas, TheShownFormulasPassThroughTheirPoints) {
  std::mt19937 random(3);
  for (int round = 0; round < 120; ++round) {
    const Extended step = std::pow(10.0L, round / 40 - 1);
    const Points points = random_points(random, 3 + round % 10, -5 * step, step);
    const LagrangePolynomial lagrange = lagrange_interpolation(points);
    const std::string polynomial = lagrange_text(lagrange).value();
    const TrigFormula waves = trig_interpolation(points).value();
    const auto pieces = spline_text(natural_spline(points), points).value();
    ASSERT_EQ(pieces.size(), points.size() + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto [x, y, weight] = points[i];
      EXPECT_NEAR(typed_value(pieces[i].formula, x), y, 0.1) << pieces[i].formula;
      EXPECT_NEAR(typed_value(pieces[i + 1].formula, x), y, 0.1) << pieces[i + 1].formula;
      if (i < 10) {
        EXPECT_NEAR(lagrange_value(lagrange, x).value(), y, 1e-9);
        EXPECT_NEAR(typed_value(polynomial, x), y, 0.1) << polynomial;
      }
      if (i < 9) {
        EXPECT_NEAR(trig_value(waves, x).value(), y, 0.01) << waves.text();
      }
    }
  }
}

TEST(InterpFormulas, LagrangeTexts) {
  Points parabola_and_stray;
  for (int x = 1; x <= 12; ++x) parabola_and_stray.push_back({x, x <= 10 ? x * x : 0});
  const std::pair<Points, std::string> cases[] = {
      {{{0, 1}, {1, 3}, {2, 2}}, "-3/2*x^2+3.5*x+1"},
      {{{-1, 1}, {0, -1}, {1, -1}}, "x^2-x-1"},
      {{{1, 0}, {2, 0}, {3, 0}}, "0"},
      {{{0, 0}, {1e6, 1}, {2e6, 4}}, "1E-12*x^2"},
      {{{0.1L, 0.01L}, {0.2L, 0.04L}, {0.3L, 0.09L}, {0.4L, 0.16L}}, "x^2"},
      {parabola_and_stray, "x^2"},
  };
  for (const auto& [points, text] : cases) {
    EXPECT_EQ(lagrange_text(lagrange_interpolation(points)), text);
  }
}

TEST(InterpFormulas, PointsOnALineGiveASplineWithoutCurvature) {
  const Points line{{0.1L, 0.3L}, {0.2L, 0.6L}, {0.3L, 0.9L}, {0.7L, 2.1L}};
  EXPECT_EQ(spline_text(natural_spline(line), line).value()[3].formula,
            "0*(x-0.3)^3 +0*(x-0.3)^2 +3*(x-0.3) +0.9");
}

TEST(InterpFormulas, YearsAsXKeepTheirValuesEvenWherePowersOfXFail) {
  std::mt19937 random(4);
  const Points points = random_points(random, 10, 2000);
  const LagrangePolynomial lagrange = lagrange_interpolation(points);
  const TrigFormula waves = trig_interpolation(points).value();
  for (const DataPoint& point : first_points(points, 9)) {
    EXPECT_NEAR(lagrange_value(lagrange, point.x).value(), point.y, 1e-9);
    EXPECT_NEAR(trig_value(waves, point.x).value(), point.y, 0.01);
  }
  EXPECT_FALSE(lagrange_text(lagrange));
  EXPECT_FALSE(lagrange_value(lagrange, 1e7));
}

// The last x, and half a step more, make the period 2π.
TEST(InterpFormulas, ATrigonometricPolynomialIsFoundAgain) {
  Points points;
  for (const Extended x : {0.0L, 1.0L, 2.0L, 2 * PI - 3, 2 * PI - 1}) {
    points.push_back({x, 2 - std::cos(x) + 3 * std::sin(x) + std::sin(2 * x)});
  }
  const TrigFormula formula = trig_interpolation(points).value();
  EXPECT_EQ(formula.constant, "2");
  EXPECT_EQ(formula.harmonics, (std::vector<std::string>{"-cos(1*x)+3*sin(1*x)", "+sin(2*x)"}));
}

// Whether the text holds an exponent "E0" that says nothing: one not followed by another digit.
bool has_empty_exponent(std::string_view text) {
  for (std::size_t at = text.find("E0"); at != std::string_view::npos;
       at = text.find("E0", at + 1)) {
    if (at + 2 == text.size() || std::isdigit(text[at + 2]) == 0) return true;
  }
  return false;
}

// Close points far from 0 need many digits, and some of them an exponent form, but never "E0".
TEST(InterpFormulas, ATrigonometricPolynomialOfManyDigitsPassesThroughItsPoints) {
  std::mt19937 random(11);
  int written = 0;
  for (int round = 0; round < 300; ++round) {
    const Points points = random_points(random, 3 + round % 7, 1000 * (1 + round % 4), 0.01L);
    const std::optional<TrigFormula> waves = trig_interpolation(points);
    if (!waves) continue;
    const std::string text = waves->text();
    EXPECT_FALSE(has_empty_exponent(text)) << text;
    // Some are too long to be compiled, and so have no values.
    if (!waves->compiled) continue;
    ++written;
    for (const DataPoint& point : points) {
      EXPECT_NEAR(trig_value(*waves, point.x).value(), point.y, 0.01) << text;
    }
  }
  EXPECT_GT(written, 150);
}

TEST(InterpFormulas, AnEvenCountGainsTheMiddleOfTheLastTwoPoints) {
  const TrigFormula formula = trig_interpolation(Points{{0, 1}, {1, 4}, {2, 0}, {4, 6}}).value();
  EXPECT_EQ(formula.harmonics.size(), 2);
  EXPECT_NEAR(trig_value(formula, 3).value(), 3, 1e-3);
  EXPECT_NEAR(trig_value(formula, 5).value(), 1, 1e-3);
}

TEST(InterpFormulas, ASingularOrOverlongTrigonometricPolynomialHasNoValues) {
  EXPECT_FALSE(trig_interpolation(Points{{0, 1}, {1e-20L, 2}, {1, 3}}));

  std::mt19937 random(5);
  Points points = random_points(random, 9, 1e6);
  for (DataPoint& point : points) point.y *= 1e12L;
  const TrigFormula formula = trig_interpolation(points).value();
  EXPECT_GT(formula.text().size(), MAX_TEXT_LENGTH);
  EXPECT_EQ(formula.harmonics.size(), 4);
  EXPECT_FALSE(trig_value(formula, 1e6));
}

}  // namespace
}  // namespace orvalto::interp
