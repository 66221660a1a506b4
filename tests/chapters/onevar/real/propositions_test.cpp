/*
 * Checks relations in x, and equations in x and y, typed as text: on which side of a boundary they
 * hold, which texts are refused, and which pixels a scan marks. Both helpers unwrap the parsed
 * proposition at once, so they suit valid texts only; malformed ones are parsed directly.
 */
#include "chapters/onevar/real/propositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace orvalto::real {
namespace {

bool holds_at(const char* text, Extended x) {
  return test_propositions(std::array{parse_proposition(text).value()}, x);
}

// The scanned pixels of an equation's curve, as points of the plane from -5 to 5.
std::vector<std::pair<Extended, Extended>> curve_of(const char* equation) {
  PlotRanges window;
  window.set_centred({-5, 5});
  std::vector<std::pair<Extended, Extended>> points;
  scan_curve(parse_proposition(equation).value(), window, [&](int column, int row) {
    points.emplace_back(window.x_at(column), window.y_at(row));
  });
  return points;
}

TEST(RealPropositions, HoldOnOneSideOfTheirBoundary) {
  struct Case {
    const char* text;
    Extended inside, outside;
  };
  // At x = 2 the third case compares 4 <= 4 and holds; at 2.01 it compares 4.0401 <= 3.99 and
  // fails.
  const Case cases[] = {
      {"x<1E-3", 0.0009, 0.0011}, {"x>2^-1", 0.51, 0.49},  {"x^2<=-x+6", 2, 2.01},
      {"x >= 1-x", 0.5, 0.49},    {"bo(x<3)*x>1", 2.9, 3}, {"sqrt(x)<1", 0, -0.1},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(holds_at(c.text, c.inside)) << c.text;
    EXPECT_FALSE(holds_at(c.text, c.outside)) << c.text;
  }
  for (const char* text : {"x+1", "bo(x<1)", "x<", "<1", "x<1<2", "t<1", "x^<3"}) {
    EXPECT_FALSE(parse_proposition(text)) << text;
  }
}

TEST(RealPropositions, ACircleIsClosedAndNothingElseIsMarked) {
  for (const char* circle : {"x^2+y^2=4", "100*x^2=400-100*y^2"}) {
    std::set<int> sectors;
    for (const auto& [x, y] : curve_of(circle)) {
      EXPECT_NEAR(std::hypot(x, y), 2, 0.05);
      // A sector spans 3 degrees, about 0.1 of arc at radius 2, so a gap covering one leaves the
      // count short.
      sectors.insert(static_cast<int>(std::floor(std::atan2(y, x) / (2 * PI) * 120)));
    }
    EXPECT_EQ(sectors.size(), 120U) << circle;
  }
}

TEST(RealPropositions, AVerticalLineIsACurveButAPoleIsNone) {
  EXPECT_GE(curve_of("x=1.23").size(), 200U);
  // The left side changes sign at 1.234 without passing through 0.
  EXPECT_EQ(curve_of("1/(x-1.234)=0").size(), 0U);
}

}  // namespace
}  // namespace orvalto::real
