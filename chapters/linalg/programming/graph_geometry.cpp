/*
 * Works out the plot window, the visible part of a line, the direction of improvement and the
 * feasibility of a point for a program in two variables. Line reads a constraint as a*x + b*y = c
 * and takes the first two coefficients unchecked, so there must be at least two. Nothing is kept
 * between calls; the window is passed in where it matters.
 */
#include "chapters/linalg/programming/graph_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvalto::linalg::programming {
namespace {

constexpr Extended WINDOW_GROWTH = 1.2L;
// Below these, two lines count as parallel, a line as parallel to an axis, and as no line at all.
constexpr Extended LEAST_DETERMINANT = 1e-5L;
constexpr Extended LEAST_SLOPE = 1e-8L;
constexpr Extended LEAST_COEFFICIENT = 1e-4L;

struct Line {
  explicit Line(const Constraint& constraint)
      : a(constraint.coefficients[0]), b(constraint.coefficients[1]), c(constraint.right_side) {}

  // Needs a to be nonzero, as y_at needs b; callers test this first.
  Extended x_at(Extended y) const { return (c - b * y) / a; }
  Extended y_at(Extended x) const { return (c - a * x) / b; }

  // a*x + b*y = c
  Extended a;
  Extended b;
  Extended c;
};

// Scaling moves both ends outwards only because the range reaches to both sides of 0: -1 to 4
// becomes -1.2 to 4.8.
Range grown(Range range) {
  return {range.min * WINDOW_GROWTH, range.max * WINDOW_GROWTH};
}

// A corner of the frame may be among them twice.
std::vector<ScreenPoint> border_points(const Line& line, const PlotRanges& window) {
  std::vector<ScreenPoint> points;
  const auto take = [&](Extended x, Extended y) {
    const ScreenPoint point{window.column_of(x), window.row_of(y)};
    // Points less than one pixel outside still count, so rounding does not lose an end on the
    // border.
    if (point.column > FRAME_LEFT - 1 && point.column < FRAME_RIGHT + 1 &&
        point.row > FRAME_TOP - 1 && point.row < FRAME_BOTTOM + 1) {
      points.push_back(point);
    }
  };
  if (line.b != 0) {
    for (const Extended x : {window.x().min, window.x().max}) take(x, line.y_at(x));
  }
  if (line.a != 0) {
    for (const Extended y : {window.y().min, window.y().max}) take(line.x_at(y), y);
  }
  return points;
}

bool holds(const Constraint& constraint, Extended x1, Extended x2) {
  const Line line(constraint);
  const Extended excess = line.a * x1 + line.b * x2 - line.c;
  // At (1, 2) the row x1 + x2 <= 4 has the excess -1, which suits AtMost. An equation holds only
  // where the excess is exactly 0.
  return excess == 0 || constraint.relation == (excess < 0 ? Relation::AtMost : Relation::AtLeast);
}

}  // namespace

PlotRanges fit_program_window(const NumericProgram& program) {
  // Starting from -1 to 1 gives the window a size even without constraints.
  Range x{-1, 1};
  Range y{-1, 1};
  const std::vector<Line> lines(program.constraints.begin(), program.constraints.end());
  for (auto one = lines.begin(); one != lines.end(); ++one) {
    if (std::abs(one->a) > LEAST_SLOPE) x.include(one->x_at(0));
    if (std::abs(one->b) > LEAST_SLOPE) y.include(one->y_at(0));
    for (auto other = one + 1; other != lines.end(); ++other) {
      const Extended determinant = one->a * other->b - one->b * other->a;
      if (std::abs(determinant) <= LEAST_DETERMINANT) continue;
      // Cramer's rule. For x + y = 4 and x - y = 2 the determinant is -2, and the lines meet at x
      // = -6 / -2 = 3, y = -2 / -2 = 1.
      x.include((one->c * other->b - one->b * other->c) / determinant);
      y.include((one->a * other->c - other->a * one->c) / determinant);
    }
  }
  PlotRanges window;
  window.set_x(grown(x));
  window.set_y(grown(y));
  return window;
}

std::optional<Segment> line_in_frame(const Constraint& constraint, const PlotRanges& window) {
  const Line line(constraint);
  if (std::max(std::abs(line.a), std::abs(line.b)) <= LEAST_COEFFICIENT) return std::nullopt;
  const std::vector<ScreenPoint> points = border_points(line, window);
  if (points.size() < 2) return std::nullopt;
  const ScreenPoint first = points.front();
  const auto distance = [first](ScreenPoint point) {
    return std::hypot(point.column - first.column, point.row - first.row);
  };
  // The farthest point, not simply the second: that one may be the same corner again, which would
  // shrink the segment to a dot.
  return Segment{first, std::ranges::max(points, {}, distance)};
}

Extended improving_direction(const NumericProgram& program, const PlotRanges& window) {
  const int sign = program.maximise ? 1 : -1;
  const Extended per_column = program.objective[0] * window.width() / FRAME_WIDTH;
  // Negated because rows grow downwards. Both parts are scaled to the change per pixel, so the
  // angle is square to the level line as it appears on the screen.
  const Extended per_row = -program.objective[1] * window.height() / FRAME_HEIGHT;
  return std::atan2(sign * per_row, sign * per_column);
}

bool is_feasible(const NumericProgram& program, Extended x1, Extended x2) {
  if ((program.nonnegative[0] && x1 < 0) || (program.nonnegative[1] && x2 < 0)) return false;
  return std::ranges::all_of(
      program.constraints, [=](const Constraint& constraint) { return holds(constraint, x1, x2); });
}

}  // namespace orvalto::linalg::programming
