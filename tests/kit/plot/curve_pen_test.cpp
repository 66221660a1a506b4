/*
 * Feeds functions to CurvePen point by point and judges the lines it returns, without drawing
 * them. trace() sets the shared PlotWindow and crosses() converts x through it, so lines must be
 * examined before the next trace. The tests balance two demands: no line across a break, and few
 * columns lost elsewhere.
 */
#include "kit/plot/curve_pen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace orvalto {
namespace {

// The lines of the graph; a NaN stands for an undefined value.
std::vector<Segment> trace(Range x, Range y, const std::function<Extended(Extended)>& function) {
  PlotWindow.set_x(x);
  PlotWindow.set_y(y);
  std::vector<Segment> lines;
  CurvePen pen;
  // The pen picks the step from what it has seen so far, and it may be a fraction of a column. The
  // loop ends only because the steps are positive.
  for (Extended column = FRAME_LEFT; column <= FRAME_RIGHT; column += pen.next_step()) {
    const Extended value = function(PlotWindow.x_at(column));
    if (std::isnan(value)) {
      // Makes the pen forget its last point, so that no line bridges the gap.
      pen.lift();
    } else if (const auto line = pen.advance(value, {column, PlotWindow.row_of(value)})) {
      lines.push_back(*line);
    }
  }
  return lines;
}

bool crosses(const std::vector<Segment>& lines, Extended x) {
  const Extended column = PlotWindow.column_of(x);
  return std::ranges::any_of(lines, [&](const Segment& line) {
    // Strict on both sides: a line that merely ends at the column does not cross it.
    return line.from.column < column && column < line.to.column;
  });
}

Extended columns_covered(const std::vector<Segment>& lines) {
  Extended columns = 0;
  for (const Segment& line : lines) columns += line.to.column - line.from.column;
  return columns;
}

TEST(CurvePen, DrawsNoLineAcrossAPoleAtAnyScale) {
  // A fixed seed, so a failure can be repeated. The sizes run from 1e-5 to 1e3 and the window
  // reaches from 1 to 10000 times the size.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 500; ++i) {
    const Extended pole = unit(random) - 0.5;
    const Extended size = std::pow(10, 8 * unit(random) - 5);
    const Extended reach = size * std::pow(10, 4 * unit(random));
    const auto lines =
        trace({-1, 1}, {-reach, reach}, [&](Extended x) { return size / (x - pole); });
    ASSERT_FALSE(crosses(lines, pole)) << size << "/(x-" << pole << ") within " << reach;
    // A pen that drew nothing would cross no pole, so more than 300 of the 500 columns must be
    // covered.
    ASSERT_GT(columns_covered(lines), 300);
  }
}

TEST(CurvePen, BreaksAtJumps) {
  const auto lines = trace({0.01, 3.01}, {0, 3}, [](Extended x) { return std::floor(x); });
  EXPECT_FALSE(crosses(lines, 1) || crosses(lines, 2));
  // The jumps at 1, 2 and 3 all lie in the range, and together they may cost less than 5 columns.
  EXPECT_GT(columns_covered(lines), 495);
}

TEST(CurvePen, JoinsSmoothCurvesInSmallStepsWhereTheyAreSteep) {
  for (const Extended size : {1e-3, 1.0, 1e6}) {
    const auto lines =
        trace({0, 5}, {-size, size}, [&](Extended x) { return size * sinl(20 * x); });
    EXPECT_GT(columns_covered(lines), 499) << size;
    // More than 5000 lines over 500 columns mean steps below a tenth of a column on average. The
    // three sizes show that steepness is judged in the picture and not by the values.
    EXPECT_GT(lines.size(), 5000) << size;
  }
}

TEST(CurvePen, StartsABranchAtItsFirstPoint) {
  const auto lines = trace({-1, 1}, {0, 1}, [](Extended x) { return std::sqrt(x); });
  // Negative x give NaN, so the first line must begin at x = 0 itself, in the middle column.
  EXPECT_EQ(lines.at(0).from.column, 300);
  EXPECT_EQ(lines.at(0).from.row, FRAME_BOTTOM);
}

}  // namespace
}  // namespace orvalto
