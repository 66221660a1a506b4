#include "kit/plot/curve_pen.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace orvalto {
namespace {

// Slopes, in rows per column: samples come closer from the first on, and no closer beyond the
// second.
constexpr Extended STEEP_SLOPE = 2;
constexpr Extended STEEPEST_SLOPE = 15;
constexpr Extended LEAST_RUN = 1e-4L;

// A step that reverses the one before and covers more rows than this is no peak of a smooth curve.
// It is measured on the screen, so that the size of the values does not matter.
constexpr Extended SHARP_TURN_ROWS = 12;

constexpr int LAST_TITLE_ROW = 20;

Extended run_of(const Segment& segment) {
  return std::abs(segment.to.column - segment.from.column);
}

Extended rows_of(const Segment& segment) {
  return std::abs(segment.to.row - segment.from.row);
}

}  // namespace

void draw_segment(const Segment& segment) {
  draw_line(round_to_int(segment.from.column), round_to_int(segment.from.row),
            round_to_int(segment.to.column), round_to_int(segment.to.row));
}

std::optional<Segment> CurvePen::advance(Extended value, ScreenPoint point) {
  const bool near_screen = point.row >= -settings_.row_margin &&
                           point.row <= SCREEN_MAX_Y + settings_.row_margin &&
                           std::isfinite(point.column);
  std::optional<Segment> line;
  if (value_) {
    const Extended rise = value - *value_;
    if (point_ && near_screen) {
      const Segment segment{*point_, point};
      if (!is_jump(rise, segment)) line = segment;
      slope_ = run_of(segment) > LEAST_RUN ? rows_of(segment) / run_of(segment) : STEEPEST_SLOPE;
    }
    rise_ = rise;
  }
  value_ = value;
  point_ = near_screen ? std::optional(point) : std::nullopt;
  if (line) columns_since_line_ = 0;
  return line;
}

void CurvePen::draw_to(Extended value, ScreenPoint point) {
  if (const std::optional<Segment> line = advance(value, point)) draw_segment(*line);
}

void CurvePen::lift() {
  value_.reset();
  rise_.reset();
  point_.reset();
}

Extended CurvePen::next_step() {
  // Where nothing is being drawn there is no need for small steps.
  if (columns_since_line_ > 1) slope_ = 0;
  const Extended step = slope_ > STEEP_SLOPE ? 1 / std::min(slope_, STEEPEST_SLOPE) : 1;
  columns_since_line_ += step;
  return step;
}

bool CurvePen::is_jump(Extended rise, const Segment& segment) const {
  // The first step of a branch has none to compare with, and may well be steep: sqrt(x) at 0.
  if (!rise_) return false;
  const bool sharp_turn = rise * *rise_ < 0 && rows_of(segment) > SHARP_TURN_ROWS;
  if (sharp_turn) return true;
  return std::abs(rise) > 2 * std::abs(*rise_) + settings_.slack_per_column * run_of(segment);
}

void draw_function_curve(const PlotFunction& function) {
  CurvePen pen;
  for (Extended column = FRAME_LEFT - 1; column < FRAME_RIGHT;) {
    column = std::min<Extended>(column + pen.next_step(), FRAME_RIGHT);
    if (const std::optional<Extended> y = function(PlotWindow.x_at(column))) {
      pen.draw_to(*y, {column, PlotWindow.row_of(*y)});
    } else {
      pen.lift();
    }
  }
}

void draw_curve_by_columns(const PlotFunction& function, const ColumnCurve& curve) {
  std::optional<int> previous_row;
  for (int column = FRAME_LEFT; column <= curve.last_column; ++column) {
    std::optional<int> row;
    if (const std::optional<Extended> y = function(PlotWindow.x_at(column))) {
      const Extended exact_row = PlotWindow.row_of(*y);
      if (exact_row > LAST_TITLE_ROW && exact_row < SCREEN_MAX_Y) row = round_to_int(exact_row);
    }
    if (row && previous_row && std::abs(*row - *previous_row) < curve.breaking_rise) {
      draw_line(column - 1, *previous_row, column, *row);
    }
    previous_row = row;
  }
}

}  // namespace orvalto
