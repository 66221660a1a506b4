#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iostream>
#include <string_view>

#include "chapters/interp/spline_text.h"
#include "chapters/interp/state.h"
#include "engine/formula/formula.h"
#include "kit/text/number_text.h"
#include "platform/text.h"
#include "tests/chapters/interp/random_points.h"

namespace orvalto::interp {
namespace {

using Points = std::vector<DataPoint>;

// As if the user had typed the text into another chapter: nothing where the reader refuses it.
std::optional<Extended> typed_value(const std::string& text, Extended x) {
  CompiledFormula compiled;
  if (text.size() > MAX_TEXT_LENGTH || compile_formula("X", text, compiled)) {
    ADD_FAILURE() << "not taken: " << text;
    return std::nullopt;
  }
  FormulaVariables['X'] = x;
  const Extended value = evaluate_formula(compiled);
  if (FormulaErrorFlag) return std::nullopt;
  return value;
}

// The place of the last digit of a shown number, read from its text: 1e-5 for "48.13001", 1e3 for
// "1.234567E9". An exact form such as 1/3 stands for five decimals.
Extended last_digit_of(const std::string& shown) {
  const std::size_t exponent_at = shown.find('E');
  const std::string mantissa = shown.substr(0, exponent_at);
  const std::size_t point = mantissa.find('.');
  int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  if (mantissa.find_first_not_of("-0123456789.") != std::string::npos) decimals = 5;
  const int exponent =
      exponent_at == std::string::npos ? 0 : std::stoi(shown.substr(exponent_at + 1));
  return std::pow(10.0L, exponent - decimals);
}

// Whether `value` shows as `expected` does, give or take its last digit. Near 0 a billionth of the
// data's height also counts: no text of 255 characters keeps more.
::testing::AssertionResult shows_as(Extended value, Extended expected, Extended height) {
  const std::string shown = format_number(expected);
  const Extended slack = std::max(last_digit_of(shown), 1e-9L * height);
  if (std::fabs(value - expected) <= slack) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << format_number(value) << " where " << shown << " is shown";
}

Extended height_of(SortedPoints points) {
  Extended low = points.front().y;
  Extended high = low;
  for (const DataPoint& point : points) {
    low = std::min<Extended>(low, point.y);
    high = std::max<Extended>(high, point.y);
  }
  return std::max({high - low, std::fabs(low), std::fabs(high)});
}

// 3 to 100 points about `step` apart, near 0 or far from it, with y of any size from 1E-6 to 1E6.
Points any_points(std::mt19937& random, int round) {
  std::uniform_real_distribution<double> unit;
  const Extended step = std::pow(10.0L, round % 13 - 6);
  const bool far = round % 2 == 1;
  const Extended first = far ? step * (100 + 900 * unit(random)) * (unit(random) < 0.5 ? -1 : 1)
                             : -step * 3 * unit(random);
  const int count = round % 5 == 0 ? 10 + static_cast<int>(random() % 91) : 3 + random() % 8;
  Points points = random_points(random, count, first, step);
  const Extended y_scale = std::pow(10.0L, static_cast<int>(random() % 13) - 6);
  for (DataPoint& point : points) point.y = point.y * y_scale;
  sort_interpolation_points(points);
  return points;
}

// Each curve gives back its points, and each text gives the curve's values at them and between
// them, read by the formula reader as a user would type it elsewhere.
TEST(InterpFormulas, TheValuesAndTheShownTextsGiveBackThePoints) {
  std::mt19937 random(31);
  int lagrange_texts = 0;
  int trig_texts = 0;
  int trig_values = 0;
  int trig_nodes = 0;
  constexpr int ROUNDS = 390;
  for (int round = 0; round < ROUNDS; ++round) {
    const Points points = any_points(random, round);
    if (points.size() < 3) continue;
    InterpolationState state{.points = points, .mode = Mode::Interpolation};
    calculate_interpolation(state);
    const InterpolationResults& results = *state.results;
    const Extended height = height_of(points);
    const auto pieces = spline_text(*results.spline, points);
    ASSERT_TRUE(pieces) << round;
    const auto lagrange = lagrange_text(*results.lagrange);
    lagrange_texts += lagrange.has_value();
    const auto& trig = results.trigonometric;
    ASSERT_TRUE(trig) << round;
    trig_texts += trig->text.has_value();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Extended x = points[i].x;
      const Extended y = points[i].y;
      const auto spline_y = results.value(Curve::Spline, x);
      ASSERT_TRUE(spline_y) << "round " << round << " at " << x;
      EXPECT_TRUE(shows_as(*spline_y, y, height));
      for (const std::size_t piece : {i, i + 1}) {
        const auto typed = typed_value((*pieces)[piece].formula, x);
        EXPECT_TRUE(typed && shows_as(*typed, y, height)) << (*pieces)[piece].formula;
      }
      if (i < MAX_LAGRANGE_POINTS) {
        const auto lagrange_y = results.value(Curve::Lagrange, x);
        ASSERT_TRUE(lagrange_y) << "round " << round << " at " << x;
        EXPECT_TRUE(shows_as(*lagrange_y, y, height));
        const auto typed = lagrange ? typed_value(*lagrange, x) : std::nullopt;
        if (lagrange) {
          EXPECT_TRUE(typed && shows_as(*typed, y, height)) << *lagrange;
        }
      }
      if (i < MAX_TRIG_POINTS) {
        const auto value = results.value(Curve::Trigonometric, x);
        ++trig_nodes;
        trig_values += value.has_value();
        if (value) {
          EXPECT_TRUE(shows_as(*value, y, height)) << round;
        }
        if (!value || !trig->text) continue;
        const std::string text = trig->text->text();
        const auto typed = typed_value(text, x);
        EXPECT_TRUE(typed && shows_as(*typed, *value, height)) << text;
        if (i + 1 == points.size() || i + 1 == MAX_TRIG_POINTS) continue;
        const Real6 between = (x + points[i + 1].x) / 2;
        const auto there = results.value(Curve::Trigonometric, between);
        const auto typed_there = typed_value(text, between);
        if (there) {
          EXPECT_TRUE(typed_there && shows_as(*typed_there, *there, height)) << text;
        }
      }
    }
  }
  // The texts that cannot be had stand for points that no 255 characters of formula describe.
  std::cout << lagrange_texts << " Lagrange and " << trig_texts << " trigonometric texts, "
            << trig_values << " trigonometric values of " << trig_nodes << '\n';
  EXPECT_GT(lagrange_texts, ROUNDS * 4 / 5);
  EXPECT_GT(trig_texts, ROUNDS * 2 / 3);
  EXPECT_GT(trig_values, trig_nodes * 9 / 10);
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

// Far out the coefficients of the powers of x would lie below the number domain: the text is one
// in units of 1E20, u = x*1E-20.
TEST(InterpFormulas, ALagrangeTextFarOutIsInAUnitOfX) {
  const Points points{{-2e20L, 1}, {0, 0}, {3e20L, 2}};
  const std::string text = lagrange_text(lagrange_interpolation(points)).value();
  // 7/30*u^2 - 1/30*u by hand, each to the digits that the values need.
  EXPECT_TRUE(text.starts_with("0.23333")) << text;
  EXPECT_TRUE(text.find("*(x*1E-20)^2-0.03333") != std::string::npos) << text;
  for (const DataPoint& point : points) {
    EXPECT_NEAR(typed_value(text, point.x).value(), point.y, 1e-5) << text;
  }
}

TEST(InterpFormulas, PointsOnALineGiveASplineWithoutCurvature) {
  const Points line{{0.1L, 0.3L}, {0.2L, 0.6L}, {0.3L, 0.9L}, {0.7L, 2.1L}};
  EXPECT_EQ(spline_text(natural_spline(line), line).value()[3].formula,
            "0*(x-0.3)^3 +0*(x-0.3)^2 +3*(x-0.3) +0.9");
}

// Far out, the powers of x - x[i] leave the number domain: each piece is written in units of x.
TEST(InterpFormulas, ASplineFarFromZeroIsWrittenInAUnitOfX) {
  const Points far{{-2e36L, 1}, {0, 2}, {4e36L, 7}};
  const CubicSpline spline = natural_spline(far);
  EXPECT_NEAR(spline_value(spline, 1e36L), 2.921875L, 1e-12);
  const auto pieces = spline_text(spline, far).value();
  // In units of 1E36, by hand: c = 3*(5/4 - 1/2)/12, d = -c/12, b = 5/4 - 4*2*c/3.
  EXPECT_EQ(pieces[2].formula, "-0.015625*(x*1E-36)^3 +0.1875*(x*1E-36)^2 +0.75*(x*1E-36) +2");
  for (const Extended x : {-2e36L, -1e36L}) {
    EXPECT_NEAR(typed_value(pieces[1].formula, x).value(), spline_value(spline, x), 1e-9);
  }
  EXPECT_NEAR(typed_value(pieces[2].formula, 1e36L).value(), 2.921875L, 1e-9);
}

TEST(InterpFormulas, YearsAsXHaveAShiftedLagrangeText) {
  std::mt19937 random(4);
  const Points points = random_points(random, 10, 2000);
  const LagrangePolynomial lagrange = lagrange_interpolation(points);
  const std::string text = lagrange_text(lagrange).value();
  EXPECT_TRUE(text.find("(x-20") != std::string::npos) << text;
  for (const DataPoint& point : points) {
    EXPECT_NEAR(lagrange_value(lagrange, point.x).value(), point.y, 1e-9);
    EXPECT_NEAR(typed_value(text, point.x).value(), point.y, 1e-5) << text;
  }
  EXPECT_FALSE(lagrange_value(lagrange, 1e7));
}

// The last x, and half a step more, make the period 2π.
TEST(InterpFormulas, ATrigonometricPolynomialIsFoundAgain) {
  Points points;
  for (const Extended x : {0.0L, 1.0L, 2.0L, 2 * PI - 3, 2 * PI - 1}) {
    points.push_back({x, 2 - std::cos(x) + 3 * std::sin(x) + std::sin(2 * x)});
  }
  const TrigFormula formula = trig_interpolation(points).value();
  EXPECT_EQ(formula.text->constant, "2");
  EXPECT_EQ(formula.text->harmonics,
            (std::vector<std::string>{"-cos(1*x)+3*sin(1*x)", "+sin(2*x)"}));
  EXPECT_NEAR(trig_value(formula, 4).value(),
              2 - std::cos(4.0L) + 3 * std::sin(4.0L) + std::sin(8.0L), 1e-9);
}

// Values of an independent solution of the system in 40 digits, at points between the data.
TEST(InterpFormulas, TrigonometricValuesComeFromTheSolvedCoefficients) {
  const Points passing{{-490, 48.13L},  {-463, 39.97L},  {-445, -52.87L},
                       {-389, -41.06L}, {-364, 76.5L},   {-333, -80.82L},
                       {-321, -77.78L}, {-317, -47.61L}, {-276, 43.53L}};
  const Points steep{{-496, 18.85L},  {-494, -85.08L}, {-471, 1.3L},
                     {-446, 87.28L},  {-445, -25.1L},  {-440, -78.32L},
                     {-436, -97.41L}, {-424, 39.59L},  {-377, 29.06L}};
  const std::pair<Points, std::vector<std::pair<Extended, Extended>>> cases[] = {
      {passing, {{-400, 22.4417437226097L}, {-300, 109.228733930345L}, {-250, 74.9502781587229L}}},
      {steep, {{-400, 69582.9612045128L}, {-480, -5728.38345892717L}, {-360, -4369.80173319585L}}},
  };
  for (const auto& [points, values] : cases) {
    const TrigFormula formula = trig_interpolation(points).value();
    for (const DataPoint& point : points)
      EXPECT_EQ(format_number(trig_value(formula, point.x).value()), format_number(point.y));
    for (const auto& [x, value] : values)
      EXPECT_EQ(format_number(trig_value(formula, x).value()), format_number(value));
  }
  // Both have a text that keeps the values. The second needs so many digits that only the angles
  // with half the period, (142.5 / 2 = 71.25, from -496 to -377 + 47 / 2), leave room for them.
  for (const Points& points : {passing, steep}) {
    const std::string text = trig_interpolation(points).value().text.value().text();
    EXPECT_LE(text.size(), MAX_TEXT_LENGTH);
    for (const DataPoint& point : points)
      EXPECT_TRUE(shows_as(typed_value(text, point.x).value(), point.y, 1)) << text;
  }
  EXPECT_THAT(trig_interpolation(steep).value().text.value().text(),
              ::testing::HasSubstr(concat("*cos(3*", PI_SIGN, "*x/71.25)")));
}

// Whether the text holds an exponent "E0" that says nothing: one not followed by another digit.
bool has_empty_exponent(std::string_view text) {
  for (std::size_t at = text.find("E0"); at != std::string_view::npos;
       at = text.find("E0", at + 1)) {
    if (at + 2 == text.size() || std::isdigit(text[at + 2]) == 0) return true;
  }
  return false;
}

// Close points far from 0 need many digits, some of them an exponent form, but never "E0" nor a
// number below the range of a typed one.
TEST(InterpFormulas, ATrigonometricTextOfManyDigitsReadsWell) {
  std::mt19937 random(11);
  int written = 0;
  for (int round = 0; round < 300; ++round) {
    const Points points = random_points(random, 3 + round % 7, 1000 * (1 + round % 4), 0.01L);
    const std::optional<TrigFormula> waves = trig_interpolation(points);
    if (!waves || !waves->text) continue;
    ++written;
    const std::string text = waves->text->text();
    EXPECT_FALSE(has_empty_exponent(text)) << text;
    EXPECT_EQ(text.find("/1000)"), std::string::npos) << text;
  }
  EXPECT_GT(written, 150);
}

// Nine whole x some hundreds left of 0 with y of two decimals, as a user measures them: every text
// shown gives the curve's values, at the points and between them.
TEST(InterpFormulas, TrigonometricTextsOfMeasuredPointsFarLeftOfZero) {
  std::mt19937 random(302);
  std::uniform_int_distribution<int> whole_x(-500, -270);
  std::uniform_int_distribution<int> hundredths(-10000, 10000);
  constexpr int SETS = 302;
  int shown = 0;
  for (int set = 0; set < SETS; ++set) {
    std::vector<int> xs;
    while (xs.size() < MAX_TRIG_POINTS) {
      const int x = whole_x(random);
      if (std::ranges::find(xs, x) == xs.end()) xs.push_back(x);
    }
    std::ranges::sort(xs);
    Points points;
    for (const int x : xs) points.push_back({x, Real6(hundredths(random) / 100.0L)});
    const std::optional<TrigFormula> formula = trig_interpolation(points);
    ASSERT_TRUE(formula) << set;
    if (!formula->text) continue;
    ++shown;
    const std::string text = formula->text->text();
    const Extended height = height_of(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
      for (const Real6 x : {Real6(points[i].x), Real6(points[i].x + 0.5L)}) {
        const auto value = trig_value(*formula, x);
        if (!value) continue;
        const auto typed = typed_value(text, x);
        EXPECT_TRUE(typed && shows_as(*typed, *value, height)) << text << " at " << Extended{x};
      }
    }
  }
  std::cout << shown << " of " << SETS << " texts shown\n";
  EXPECT_GT(shown, SETS / 3);
}

TEST(InterpFormulas, AnEvenCountGainsTheMiddleOfTheLastTwoPoints) {
  const TrigFormula formula = trig_interpolation(Points{{0, 1}, {1, 4}, {2, 0}, {4, 6}}).value();
  EXPECT_EQ(formula.polynomial.harmonics.size(), 2);
  EXPECT_NEAR(trig_value(formula, 3).value(), 3, 1e-9);
  EXPECT_NEAR(trig_value(formula, 5).value(), 1, 1e-9);
}

// Two x 1E-7 apart make the curve between them follow each y ten million times over, the rounding
// of a typed 0.1 too; whole numbers are stored as typed.
TEST(InterpFormulas, TrigonometricValuesBetweenClosePointsAreRight) {
  const auto three_points = [](Extended y0, Extended y1, Extended y2) {
    return Points{{0, y0}, {1e-7L, y1}, {1, y2}};
  };
  const TrigFormula rounded = trig_interpolation(three_points(0.1L, 0.2L, 0.3L)).value();
  EXPECT_EQ(format_number(trig_value(rounded, 1e-7L).value()), format_number(0.2L));

  const Points whole = three_points(1, 2, 3);
  const TrigFormula exact = trig_interpolation(whole).value();
  // By Cramer's rule, with the period that ends half a step behind the last point.
  const Extended omega = 2 * PI / (1 + (1 - whole[1].x) / 2);
  const auto row = [&](Extended x) {
    return std::array<Extended, 3>{1, std::cos(omega * x), std::sin(omega * x)};
  };
  const auto determinant = [](const std::array<std::array<Extended, 3>, 3>& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  std::array<std::array<Extended, 3>, 3> matrix{row(whole[0].x), row(whole[1].x), row(whole[2].x)};
  const Extended whole_determinant = determinant(matrix);
  std::array<Extended, 3> coefficients{};
  for (int column = 0; column < 3; ++column) {
    auto replaced = matrix;
    for (int i = 0; i < 3; ++i) replaced[i][column] = whole[i].y;
    coefficients[column] = determinant(replaced) / whole_determinant;
  }
  const auto at_half = row(0.5);
  const Extended expected =
      coefficients[0] * at_half[0] + coefficients[1] * at_half[1] + coefficients[2] * at_half[2];
  EXPECT_EQ(format_number(trig_value(exact, 0.5).value()), format_number(expected));
  // A tenth of the y, each rounded when stored, moves the value by some 1E-6.
  EXPECT_NEAR(trig_value(rounded, 0.5).value(), expected / 10, 1e-4);
}

TEST(InterpFormulas, ASingularTrigonometricSystemHasNoValues) {
  EXPECT_FALSE(trig_interpolation(Points{{0, 1}, {1e-20L, 2}, {1, 3}}));
}

// Huge y far out: the values stand, but no text of 255 characters keeps them.
TEST(InterpFormulas, AnOverlongTrigonometricTextIsNotShownButTheValuesAre) {
  std::mt19937 random(5);
  Points points = random_points(random, 9, 1e6);
  for (DataPoint& point : points) point.y *= 1e12L;
  const TrigFormula formula = trig_interpolation(points).value();
  EXPECT_FALSE(formula.text);
  for (const DataPoint& point : points) {
    EXPECT_EQ(format_number(trig_value(formula, point.x).value()), format_number(point.y));
  }
}

}  // namespace
}  // namespace orvalto::interp
