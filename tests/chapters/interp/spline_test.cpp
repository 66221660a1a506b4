/*
 * Tests the splines behind the interpolation curves without any screen: the natural spline through
 * the points, the smoothing fit with weights and the closed curve. Results are held against the
 * conditions that define such a spline, against a full linear system solved separately, and
 * against small cases worked by hand. The random points come from generators with fixed seeds, so
 * a failure can be repeated.
 */
#include <gtest/gtest.h>

#include "chapters/interp/closed_curve.h"
#include "chapters/interp/spline_text.h"
#include "chapters/interp/state.h"
#include "engine/numeric/elimination.h"
#include "tests/chapters/interp/random_points.h"

namespace orvalto::interp {
namespace {

constexpr double CLOSE = 1e-9;

// A piece is a + b*t + c*t^2 + d*t^3 with t counted from its start. At the start of the next
// piece, value, slope and second derivative have to equal the next a, b and 2c. Outside the points
// the curve must be straight, which is tried 7 units beyond either end.
void expect_smooth_with_natural_ends(const CubicSpline& spline) {
  for (std::size_t i = 0; i + 1 < spline.size(); ++i) {
    const auto [start, a, b, c, d] = spline[i];
    const SplinePiece& next = spline[i + 1];
    const Extended h = next.start - start;
    EXPECT_NEAR(a + b * h + c * h * h + d * h * h * h, next.a, CLOSE);
    EXPECT_NEAR(b + 2 * c * h + 3 * d * h * h, next.b, CLOSE);
    EXPECT_NEAR(2 * c + 6 * d * h, 2 * next.c, CLOSE);
  }
  EXPECT_EQ(spline.front().c, 0);
  EXPECT_EQ(spline.back().c, 0);
  for (const auto& [end, away] : {std::pair(spline.front(), -7), std::pair(spline.back(), 7)}) {
    EXPECT_NEAR(spline_value(spline, end.start + away), end.a + away * end.b, CLOSE);
  }
}

// All conditions of a fit in one full matrix, for the heights (unknowns 0..n-1) and the second
// derivatives (n..2n-1): the slope is continuous, and the third derivative jumps at each point by
// the weighted deviation.
std::vector<Extended> dense_fit(SortedPoints points) {
  const int n = static_cast<int>(points.size());
  RealMatrix matrix(2 * n, 2 * n);
  std::vector<Extended> right_side(2 * n);
  for (int i = 0; i < n; ++i) {
    const bool inner = i > 0 && i < n - 1;
    // Row i says that weight * height plus the jump of the third derivative equals weight * y.
    matrix(i, i) = points[i].weight;
    right_side[i] = points[i].weight * points[i].y;
    // At both ends the second derivative is 0, so this row is complete and the loop below adds
    // nothing more to it.
    if (!inner) matrix(n + i, n + i) = 1;
    for (const int j : {i - 1, i + 1}) {
      if (j < 0 || j == n) continue;
      const Extended h = std::fabs(points[j].x - points[i].x);
      // The third derivative in the interval towards j is the difference of the two second
      // derivatives over h. Both neighbours enter with the same signs, and their sum is the jump.
      matrix(i, n + j) += 1 / h;
      matrix(i, n + i) -= 1 / h;
      if (!inner) continue;
      matrix(n + i, n + i) += h / 3;
      matrix(n + i, n + j) += h / 6;
      matrix(n + i, j) -= 1 / h;
      matrix(n + i, i) += 1 / h;
    }
  }
  return solve_regular_system(matrix, right_side).value();
}

TEST(InterpSpline, PassesThroughItsPointsWithTwoContinuousDerivatives) {
  std::mt19937 random(1);
  for (int count = 3; count <= 100; ++count) {
    const auto points = random_points(random, count);
    const CubicSpline spline = natural_spline(points);
    for (const DataPoint& point : points) {
      // Just left of a point the piece before it is evaluated, and before the first point the
      // straight extension.
      EXPECT_NEAR(spline_value(spline, point.x - 1e-13L), point.y, CLOSE);
      EXPECT_NEAR(spline_value(spline, point.x), point.y, CLOSE);
    }
    expect_smooth_with_natural_ends(spline);
  }
}

TEST(InterpSpline, AFitAgreesWithADenseSolutionAndNearsTheInterpolation) {
  std::mt19937 random(2);
  for (const int count : {3, 4, 5, 6, 7, 20, 100}) {
    auto points = random_points(random, count);
    const CubicSpline fit = fit_smoothing_spline(points).value();
    const std::vector<Extended> dense = dense_fit(points);
    for (int i = 0; i < count; ++i) {
      EXPECT_NEAR(fit[i].a, dense[i], CLOSE);
      EXPECT_NEAR(2 * fit[i].c, dense[count + i], CLOSE);
    }
    expect_smooth_with_natural_ends(fit);

    // A large weight allows hardly any deviation, so the fit has to come close to the spline
    // through the points.
    for (DataPoint& point : points) point.weight = 1e9;
    const CubicSpline tight = fit_smoothing_spline(points).value();
    const CubicSpline through = natural_spline(points);
    for (Extended x = points.front().x; x < points.back().x; x += 0.3L) {
      EXPECT_NEAR(spline_value(tight, x), spline_value(through, x), 1e-5);
    }
  }
}

// Two points that all but coincide pull like one point of twice the weight between them.
TEST(InterpSpline, AFitOfAlmostCoincidentPointsIsRightOrRefused) {
  const CubicSpline merged =
      fit_smoothing_spline(std::vector<DataPoint>{{0, 0}, {1, 2, 2}, {2, 1}, {3, 4}}).value();
  // The gap shrinks by tens from 1E-5 to 1E-11. From 1E-7 upwards a fit is required; below that it
  // may be refused, but a fit that is given must still be right.
  for (Extended gap = 1e-5L; gap > 5e-12L; gap /= 10) {
    const std::vector<DataPoint> points{{0, 0}, {1, 1}, {1 + gap, 3}, {2, 1}, {3, 4}};
    const std::optional<CubicSpline> fit = fit_smoothing_spline(points);
    EXPECT_TRUE(fit || gap < 5e-8L);
    if (!fit) continue;
    for (const Extended x : {0.5L, 1.5L, 2.5L}) {
      EXPECT_NEAR(spline_value(*fit, x), spline_value(merged, x), 1e-4) << gap;
    }
  }
}

TEST(InterpSpline, SortingKeepsTheFirstOfCoincidentPointsWithItsWeight) {
  std::vector<DataPoint> points{{2, 1, 4}, {1, 5, 3}, {1, 7}, {4e-38L, 2}, {3.9e-38L, 3}, {2, 9}};
  sort_interpolation_points(points);
  // 4E-38 and 3.9E-38 count as the same x, and the one typed first stays, though it is the larger.
  EXPECT_EQ(points, (std::vector<DataPoint>{{4e-38L, 2}, {1, 5, 3}, {2, 1, 4}}));
}

TEST(InterpSpline, WhatLeavesTheNumberDomainIsNotShown) {
  // The three points lie on one line, so the value at 0 is 1 + 2 * 1.5 / 2.5 = 2.2, although the
  // points are 3E38 apart.
  InterpolationState wide{.points = {{-1.5e38L, 1}, {1e38L, 3}, {1.5e38L, 3.4L}}};
  calculate_interpolation(wide);
  EXPECT_NEAR(wide.results->value(Curve::Spline, 0).value(), 2.2, CLOSE);

  // The first two points call for a slope of 2E68.
  InterpolationState steep{.points = {{0, -1e38L}, {1e-30L, 1e38L}, {1, 0}}};
  calculate_interpolation(steep);
  EXPECT_FALSE(steep.results->value(Curve::Spline, 0.5));
  EXPECT_FALSE(steep.results->value(Curve::Lagrange, 0.5));
  EXPECT_FALSE(spline_text(*steep.results->spline, steep.points));
  EXPECT_FALSE(lagrange_text(*steep.results->lagrange));
}

TEST(InterpSpline, TheClosedCurveGoesFromNeighbourToNeighbourAtAnyScale) {
  for (const Extended side : {1.0L, 1e6L}) {
    const std::vector<DataPoint> sorted{
        {0, 0}, {side, 4 * side}, {2 * side, 0}, {3 * side, 3 * side}};
    const ClosedCurve curve = chain_closed_curve(sorted);
    int t = 0;
    // The curve starts at point 1 and returns to it, so four points give five knots, at t = 0 to
    // 4. The order differs from that of x: from (0, 0) the way leads to (2 * side, 0), not back to
    // the high point between them.
    for (const int index : {1, 0, 2, 3, 1}) {
      EXPECT_NEAR(spline_value(curve.x, t), sorted[index].x, CLOSE);
      EXPECT_NEAR(spline_value(curve.y, t++), sorted[index].y, CLOSE);
    }
  }
}

}  // namespace
}  // namespace orvalto::interp
