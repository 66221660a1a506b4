/*
 * Maps points of space to the screen by an oblique projection and keeps PlotWindow, the state
 * shared by all of it, suited to that view. The window's ranges scale y and z, and its width
 * scales the depth as well. Projection, pen and axes read the window as it stands, so a picture
 * has to be drawn afresh once the ranges change.
 */
#include "chapters/manyvar/space_view.h"

#include <algorithm>

#include "kit/plot/navigation.h"
#include "platform/graphics.h"

namespace orvalto::manyvar {
namespace {

// How far left and down a depth of one full width leads, in pixels.
constexpr Extended DEPTH_PIXELS = 140;
constexpr Extended Z_LIMIT = 100;
constexpr int ROW_MARGIN = 100;
constexpr Extended JUMP_SLACK = 8;

constexpr int AXIS_LENGTH = 100;
constexpr int DEPTH_AXIS_LENGTH = 35;
constexpr int LAST_ORIGIN_COLUMN = 600;

void draw_depth_axis(int column, int row) {
  const int end_column = column - DEPTH_AXIS_LENGTH;
  const int end_row = row + DEPTH_AXIS_LENGTH;
  draw_line(column, row - 1, end_column, end_row - 1);
  draw_line(column, row, end_column, end_row);
  draw_line(end_column - 4, end_row + 5, end_column - 4, end_row - 1);
  draw_line(end_column - 4, end_row + 5, end_column + 1, end_row + 3);
  out_text_at(end_column - 14, end_row + 11, "x");
}

}  // namespace

ScreenPoint project(Extended x, Extended y, Extended z) {
  // The same shift goes left and down, so the x axis runs at 45 degrees: in a window of width 10,
  // x = 5 moves a point by 70 pixels each way.
  const Extended shift = DEPTH_PIXELS * x / PlotWindow.width();
  return {PlotWindow.column_of(y) - shift, PlotWindow.row_of(z) + shift};
}

void set_z_range(Range values) {
  // Values that all lie beyond the limit are shown as they are, or nothing would be left of them.
  if (values.min < Z_LIMIT && values.max > -Z_LIMIT) {
    // For example, -500..30 becomes -100..30, while 150..300 does not get here.
    values = {std::max(values.min, -Z_LIMIT), std::min(values.max, Z_LIMIT)};
  }
  // Has to precede the test for equal ends, which then widens 0..0 to -1..1.
  if (values.empty()) values = {0, 0};
  // A plane z = c is drawn in the middle of a range of height 2.
  if (values.min == values.max) values = {values.min - 1, values.max + 1};
  PlotWindow.set_y(values);
}

CurvePen space_pen() {
  // The slack is worked out from the present width, so a pen made before a zoom does not suit the
  // window after it.
  return CurvePen({.slack_per_column = JUMP_SLACK * PlotWindow.width() / FRAME_WIDTH,
                   .row_margin = ROW_MARGIN});
}

void draw_space_axes(Colour x_axis_colour) {
  set_line_style(LineStyle::Thin);
  const ScreenPoint origin = project(0, 0, 0);
  // Tested before rounding, so that an origin far outside the picture is never converted to int.
  if (origin.column <= 0 || origin.column >= LAST_ORIGIN_COLUMN) return;
  if (origin.row <= 0 || origin.row > SCREEN_HEIGHT) return;
  const int column = round_to_int(origin.column);
  const int row = round_to_int(origin.row);

  set_draw_colour(Colour::Blue);
  draw_line(column, row, column + AXIS_LENGTH, row);
  draw_line(column, row - 1, column + AXIS_LENGTH, row - 1);
  out_text_at(column + AXIS_LENGTH, row - 3, "> y");
  draw_line(column, row - AXIS_LENGTH, column, row);
  draw_line(column + 1, row - AXIS_LENGTH, column + 1, row);
  out_text_at(column - 3, row - AXIS_LENGTH - 6, "^ z");
  set_draw_colour(x_axis_colour);
  draw_depth_axis(column, row);
}

void navigate_space_view() {
  // Taken before navigate_plot changes the window. It is negative when z = 0 lies inside the
  // range.
  const Extended share_below_zero = PlotWindow.y().min / PlotWindow.height();
  CoordinateReadoutOn = false;
  navigate_plot();
  CoordinateReadoutOn = true;
  if (!is_zoom_key(LastKey)) return;
  const Extended height = PlotWindow.height();
  // Keeps the new height and slides the range: -2..6 has the share -0.25, so a zoom to height 4
  // gives -1..3, with 0 still a quarter of the way up.
  PlotWindow.set_y({share_below_zero * height, (share_below_zero + 1) * height});
}

}  // namespace orvalto::manyvar
