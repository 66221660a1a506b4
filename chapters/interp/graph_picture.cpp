/*
 * Paints one picture in layers, with the view deciding whether the curves of the results, a closed
 * loop or the points alone are drawn. All coordinates pass through the shared PlotWindow, so
 * set_first_window() or another setter must have filled it before draw_picture() runs. The results
 * are only read here; the loop is built afresh from the points for each drawing.
 */
#include "chapters/interp/graph_picture.h"

#include <algorithm>
#include <optional>

#include "chapters/interp/closed_curve.h"
#include "kit/plot/curve_pen.h"
#include "kit/plot/frame.h"
#include "platform/graphics.h"

namespace orvalto::interp {
namespace {

constexpr Range EMPTY_WINDOW{-5, 5};

constexpr Colour SPLINE_COLOUR = Colour::Green;
constexpr Colour LAGRANGE_COLOUR = Colour::Red;
constexpr Colour TRIG_COLOUR = Colour::Magenta;

constexpr int TITLE_ROW = 15;
constexpr int REMARK_ROW = 24;
constexpr int SPLINE_COLUMN = 275;
constexpr int LAGRANGE_COLUMN = 345;
constexpr int TRIG_COLUMN = 431;
constexpr std::string_view LAGRANGE_REMARK = "(first 10 points)";

// The closed curve stays below the title and near the frame.
constexpr int LOOP_TOP = 20;
constexpr int LOOP_MARGIN = 10;
// The steps once around it, and the fewest from one point to the next.
constexpr int LOOP_STEPS = 300;
constexpr int LEAST_STEPS_PER_PIECE = 8;

void draw_curve_names(std::size_t count, bool with_trigonometric) {
  out_text_in(Colour::Blue, FRAME_LEFT, TITLE_ROW, "INTERPOLATION:");
  out_text_in(SPLINE_COLOUR, SPLINE_COLUMN, TITLE_ROW, "Spline");
  out_text_in(LAGRANGE_COLOUR, LAGRANGE_COLUMN, TITLE_ROW, "Lagrange");
  // Where the trigonometric remark may begin. If the Lagrange remark stands in the same row, it
  // moves behind it: 17 characters and a blank, so 18 glyph widths from LAGRANGE_COLUMN.
  int free_column = TRIG_COLUMN;
  if (count > MAX_LAGRANGE_POINTS) {
    out_text_in(LAGRANGE_COLOUR, LAGRANGE_COLUMN, REMARK_ROW, LAGRANGE_REMARK);
    free_column = LAGRANGE_COLUMN + GLYPH_SIZE * static_cast<int>(LAGRANGE_REMARK.size() + 1);
  }
  if (!with_trigonometric) return;
  out_text_in(TRIG_COLOUR, TRIG_COLUMN, TITLE_ROW, "trigonometrical");
  if (count > MAX_TRIG_POINTS)
    out_text_in(TRIG_COLOUR, free_column, REMARK_ROW, "(first 9 points)");
}

std::string_view plain_title(const Picture& picture) {
  // Tested first, because weights are asked for in the Curves view and, as long as there are no
  // results, in the Data view as well.
  if (picture.asks_for_weights) return "WEIGHTS";
  if (picture.view == View::Curves) return "FITTING";
  return "DATA:  left mouse button: add/remove data,  right mouse button: finish";
}

void draw_title(const InterpolationState& state, const Picture& picture) {
  if (picture.view == View::ClosedCurve) {
    out_text_in(Colour::Blue, FRAME_LEFT, TITLE_ROW, "Closed curve");
  } else if (picture.view == View::Curves && state.mode == Mode::Interpolation) {
    draw_curve_names(state.points.size(), picture.with_trigonometric);
  } else {
    out_text_in(Colour::Green, FRAME_LEFT, TITLE_ROW, plain_title(picture));
  }
}

void draw_curve(const InterpolationResults& results, Curve curve, Colour colour,
                int last_column = FRAME_RIGHT) {
  set_draw_colour(colour);
  draw_curve_by_columns([&](Extended x) { return results.value(curve, x); },
                        {.last_column = last_column});
}

// Where there are more points than it uses, the polynomial ends at its last one.
void draw_lagrange_curve(const InterpolationResults& results, SortedPoints points) {
  int last_column = FRAME_RIGHT;
  if (points.size() > MAX_LAGRANGE_POINTS) {
    // The points are sorted by x, so the last one used is also the rightmost that the polynomial
    // passes through.
    last_column = round_to_int(PlotWindow.column_of(points[MAX_LAGRANGE_POINTS - 1].x));
  }
  if (last_column <= FRAME_RIGHT)
    draw_curve(results, Curve::Lagrange, LAGRANGE_COLOUR, last_column);
}

void draw_curves(const InterpolationState& state, bool with_trigonometric) {
  if (!state.results) return;
  const InterpolationResults& results = *state.results;
  draw_curve(results, Curve::Spline, SPLINE_COLOUR);
  if (with_trigonometric) draw_curve(results, Curve::Trigonometric, TRIG_COLOUR);
  if (state.mode == Mode::Interpolation) draw_lagrange_curve(results, state.points);

  // A missing trigonometric polynomial matters only when that curve was asked for. There is one
  // message for both cases, and if both curves are missing it has the colour of the spline.
  const bool lacks_trigonometric = with_trigonometric && !results.trigonometric;
  if (!results.spline || lacks_trigonometric) {
    out_text_in(results.spline ? TRIG_COLOUR : SPLINE_COLOUR, LAGRANGE_COLUMN, STATUS_ROW,
                CALCULATION_IMPOSSIBLE);
  }
}

std::optional<ScreenPoint> closed_curve_point(const ClosedCurve& curve, Extended t) {
  const ScreenPoint point{PlotWindow.column_of(spline_value(curve.x, t)),
                          PlotWindow.row_of(spline_value(curve.y, t))};
  // Sideways the loop may reach up to LOOP_MARGIN beyond the frame, exclusive of the limit itself.
  // A point outside these bounds gives nothing, which interrupts the line.
  const bool shown = point.row > LOOP_TOP && point.row < SCREEN_MAX_Y &&
                     point.column > FRAME_LEFT - LOOP_MARGIN &&
                     point.column < FRAME_RIGHT + LOOP_MARGIN;
  return shown ? std::optional(point) : std::nullopt;
}

// With whole steps to a piece, the line meets every point.
void draw_closed_curve(const ClosedCurve& curve) {
  const int pieces = static_cast<int>(curve.point_count);
  // With 10 points each piece gets 30 steps, 300 in all. With 60 points the quotient would be 5,
  // so the minimum of 8 applies and the loop takes 480 steps.
  const int steps_per_piece = std::max(LOOP_STEPS / pieces, LEAST_STEPS_PER_PIECE);
  set_draw_colour(Colour::Blue);
  std::optional<ScreenPoint> previous;
  // The last step is included: it gives t = point_count, the same point as t = 0, and so closes
  // the loop.
  for (int step = 0; step <= pieces * steps_per_piece; ++step) {
    // The cast comes before the division, which would otherwise drop the fraction and give only
    // whole t.
    const auto point = closed_curve_point(curve, static_cast<Extended>(step) / steps_per_piece);
    if (previous && point) draw_segment({*previous, *point});
    // Also stored when empty, so that no segment bridges a stretch that is not shown.
    previous = point;
  }
}

}  // namespace

void set_first_window(std::span<const DataPoint> points) {
  Range x;
  Range y;
  for (const DataPoint& point : points) {
    x.include(point.x);
    y.include(point.y);
  }
  // Without points the ranges have taken in nothing, so a fixed window from -5 to 5 stands in for
  // them on both axes.
  PlotWindow.set_x(points.empty() ? EMPTY_WINDOW : with_margins(x));
  PlotWindow.set_y(points.empty() ? EMPTY_WINDOW : with_margins(y));
}

void draw_picture(const InterpolationState& state, const Picture& picture) {
  draw_plot_frame();
  for (const DataPoint& point : state.points) plot_point_mark(point.x, point.y, Colour::Blue);
  set_line_style(LineStyle::Thick);
  if (picture.view == View::Curves) draw_curves(state, picture.with_trigonometric);
  // Needs only the points, so the loop can be drawn whatever the mode and the results are.
  if (picture.view == View::ClosedCurve) draw_closed_curve(chain_closed_curve(state.points));
  draw_plot_axes();
  draw_title(state, picture);
}

}  // namespace orvalto::interp
