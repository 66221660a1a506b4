// The picture of the points: for editing them, and under a fitted curve.
#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/objective.h"
#include "kit/plot/curve_pen.h"
#include "kit/plot/point_picking.h"
#include "kit/screen/screen.h"
#include "platform/graphics.h"

namespace orvalto::manyvar {
namespace {

// Shows the points in a plot window, either for editing with the mouse or together with the fitted
// curve. Both pictures fit the window to the points, then draw and handle keys in turn until
// handle_view_key ends the loop, and close the plot screen before they open a text page.
constexpr Range EMPTY_VIEW{-5, 5};
constexpr Extended LEAST_HEIGHT = 0.1L;
constexpr Extended X_MARGIN = 0.1L;
constexpr int TITLE_ROW = 15;

void open_view_of(const DataPoints& points) {
  Range x = EMPTY_VIEW;
  Range y = EMPTY_VIEW;
  if (points.size() >= MIN_POINTS) {
    // Both ranges start afresh, or -5 to 5 would stay part of every view.
    x = y = {};
    // Gives points of equal y some height: all at 3 yields 3 to 3.1.
    y.include(points.front().y + LEAST_HEIGHT);
    for (const DataPoint& point : points) {
      x.include(point.x);
      y.include(point.y);
    }
  }
  // Keeps the outermost points off the side edges: x from 0 to 10 is shown from -1 to 11.
  const Extended margin = X_MARGIN * x.length();
  PlotWindow.set_x({x.min - margin, x.max + margin});
  PlotWindow.set_y(y);
  open_plot_screen();
}

void draw_points(const DataPoints& points, int title_column, std::string_view title) {
  draw_plot_frame();
  out_text_in(Colour::Green, title_column, TITLE_ROW, title);
  for (const DataPoint& point : points) plot_point_mark(point.x, point.y, Colour::Blue);
}

void close_view() {
  close_plot_screen();
  open_page();
}

// False when a key ends the picture.
bool follow_editing(DataPoints& points, PlotScale& scale) {
  if (const std::optional<Click> click = KeyPanel(scale).navigate_or_click()) {
    // A right click only leads to a new drawing. After any other end, LastKey is handled as a view
    // key.
    if (pick_points(points, MAX_POINTS, "Points: ", *click) == PickingEnd::RightClick) return true;
    PlotWindow.navigate(LastKey);
  }
  return handle_view_key(scale);
}

}  // namespace

void edit_points_in_graph(DataPoints& points) {
  open_view_of(points);
  PlotScale scale;
  do {
    draw_points(points, 24, "DATA:  left mouse button: add/remove,  space key: finish");
    draw_plot_axes();
  } while (follow_editing(points, scale));
  close_view();
}

void show_fit_graph(const ManyVarState& state) {
  DataPoints observed;
  for (const DataPoint& point : state.points) {
    // Tests whether there is a value, not whether it is 0. Points without one are left out of the
    // picture and of its ranges.
    if (const Value y = observed_value(state, point)) observed.push_back({point.x, *y});
  }
  open_view_of(observed);
  PlotScale scale;
  do {
    draw_points(observed, 150, current_caption(state));
    set_draw_colour(Colour::Green);
    set_line_style(LineStyle::Thick);
    draw_curve_by_columns(
        [&state](Extended x) { return regression_model_value(state, state.unknowns, x); });
    draw_plot_axes();
    KeyPanel(scale).navigate();
  } while (handle_view_key(scale));
  close_view();
}

}  // namespace orvalto::manyvar
