/*
 * Turns the state into data for a plot, fits the window to it and draws it. plotted_solution
 * copies the curves, points and parameters out of the state, and the fitting functions set the
 * global PlotWindow from them. draw_picture then draws the frame and axes, and passes the
 * solutions in order to one Painter, whose colour and legend row carry on from one to the next.
 * The window must be fitted before drawing.
 */
#include "deq/dialogs/picture.h"

#include <algorithm>

#include "deq/exact/solution_text.h"
#include "kit/plot/curve_pen.h"
#include "kit/plot/frame.h"
#include "kit/plot/plot_parameters.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

constexpr Extended LEAST_RUN_RANGE = 0.1L;
constexpr Extended HIGHEST_RUN_VIEW = 32'500;
// The last samples are left out, so that a solution that ends steeply does not flatten the rest.
constexpr int CURVE_INTERVALS = 30;
constexpr int LAST_CURVE_SAMPLE = 28;
constexpr Extended FLAT_CURVE_RANGE = 0.5L;

constexpr int POINT_SIZE = 5;
constexpr int LEGEND_TOP = 30;
constexpr int LEGEND_STEP = 20;
constexpr int CURVE_NAME_COLUMN = 590;

std::string column_names(std::span<const int> columns) {
  std::string names;
  for (const int column : columns) names += lower_case_letter(COLUMN_LETTERS[column]);
  return names;
}

// Needs at least one row and one column. The first value plus 0.1 is included as well, so that a
// constant run still has a range: a run that stays at 3 gives 3 to 3.1 before the margins.
Range run_range(std::span<const Row> rows, std::span<const int> columns) {
  Range range;
  range.include(rows.front().column(columns.front()) + LEAST_RUN_RANGE);
  for (const Row& row : rows) {
    for (const int column : columns) range.include(row.column(column));
  }
  return with_margins(range);
}

void draw_axes(const PlotAxes& axes) {
  const std::string x_name = column_names({&axes.abscissa, 1});
  // The letters of the chosen ordinates run together as one name.
  const std::string y_name = axes.chosen_by_user ? column_names(axes.ordinates) : "y";
  draw_plot_axes({.x_name = x_name, .y_name = y_name, .above_row = 20, .below_row = 455});
}

// Gives each curve and each set of points the next colour, and their labels the next free row.
class Painter {
 public:
  explicit Painter(const Picture& picture) : picture_(picture) {}

  void draw(const PlottedSolution& solution) {
    if (picture_.shows_parameters) show_parameter_labels(solution.parameters);
    if (picture_.shows_exact) {
      // Component i stands in column i + 1, since column 0 is x.
      for (int i = 0; i < std::ssize(solution.exact); ++i) draw_exact(solution.exact[i], i + 1);
    }
    if (!solution.rows.empty()) {
      for (const int ordinate : picture_.axes.ordinates) draw_points(solution.rows, ordinate);
    }
    if (solution.taylor) draw_taylor(*solution.taylor);
  }

 private:
  // Stores the colour as well as setting it, so that the following curve moves on from it.
  void take_next_colour() { set_draw_colour(colour_ = next_curve_colour(colour_)); }

  // In the colour of the curve that follows.
  void show_parameter_labels(ParameterValues values) {
    // The labels are drawn from the global p and q, so those of this solution are put there for a
    // moment. The present ones must be restored, or the next computation would use the values of
    // an older curve.
    const ParameterValues present = parameter_values();
    set_parameter_values(values);
    // Looks ahead without storing the colour. take_next_colour then arrives at the same one for
    // the curve.
    set_draw_colour(next_curve_colour(colour_));
    legend_row_ = draw_parameter_values(legend_row_ + LEGEND_STEP);
    set_parameter_values(present);
  }

  void draw_exact(const SummandSum& function, int column) {
    take_next_colour();
    draw_function_curve([&function](Extended x) { return value_at(function, x); });
    if (!picture_.is_system) return;
    out_text_at(CURVE_NAME_COLUMN, legend_row_ += LEGEND_STEP, column_names({&column, 1}));
  }

  void draw_taylor(const TaylorPolynomial& taylor) {
    take_next_colour();
    out_text_at(LEGEND_COLUMN, legend_row_ += LEGEND_STEP, "Taylor");
    draw_function_curve([&taylor](Extended x) { return taylor.value_at(x); });
  }

  void draw_points(std::span<const Row> rows, int ordinate) {
    take_next_colour();
    const int abscissa = picture_.axes.abscissa;
    for (const Row& row : rows) {
      plot_point_mark(row.column(abscissa), row.column(ordinate), colour_, POINT_SIZE);
    }
    // The name stands beside the last point, and is left out when that point is outside the
    // window.
    const auto last = visible_pixel(rows.back().column(abscissa), rows.back().column(ordinate));
    if (!picture_.is_system || !last) return;
    out_text_at(last->column + POINT_SIZE, last->row, column_names({&ordinate, 1}));
  }

  const Picture& picture_;
  Colour colour_ = Colour::Blue;
  int legend_row_ = LEGEND_TOP;
};

}  // namespace

PlotAxes standard_axes(const OdeProblem& problem) {
  PlotAxes axes;
  for (int column = 1; column <= problem.equation_count(); ++column) {
    axes.ordinates.push_back(column);
  }
  return axes;
}

PlottedSolution plotted_solution(const OdeState& state) {
  // The parameters are stored with the solution, because p and q may change while it is still on
  // the screen.
  PlottedSolution solution{parameter_values(), {}, {}};
  if (state.exact.solution && state.has_partial_solution()) {
    solution.exact = insert_constants(as_shown(*state.exact.solution), state.exact.constants);
  }
  // A copy, so the points remain when the state gets a new run.
  if (state.has_run()) solution.rows = state.numerical.run.rows;
  return solution;
}

void fit_window_to_run(std::span<const Row> rows, const PlotAxes& axes) {
  PlotWindow.set_x(run_range(rows, {&axes.abscissa, 1}));
  const Range y = run_range(rows, axes.ordinates);
  const Range clipped{std::max(y.min, -HIGHEST_RUN_VIEW), std::min(y.max, HIGHEST_RUN_VIEW)};
  // Clipping keeps the beginning of a blow-up readable, but must not hide the start itself.
  const Extended start = rows.front().column(axes.ordinates.front());
  // A run from 1 up to a million is shown up to 32500. A run that starts at 50000 keeps its full
  // range, as the start would lie above the clipped one. The test also refuses a clipped range
  // whose ends have changed places.
  PlotWindow.set_y(clipped.min <= start && start <= clipped.max ? clipped : y);
}

void fit_window_to_curves(const ComponentFunctions& functions) {
  Range range;
  for (int i = 0; i <= LAST_CURVE_SAMPLE; ++i) {
    const Extended x = PlotWindow.x().min + PlotWindow.width() * i / CURVE_INTERVALS;
    for (const SummandSum& function : functions) {
      // Samples where the function has no value are passed over.
      if (const std::optional<Extended> y = value_at(function, x)) range.include(*y);
    }
  }
  // If no sample had a value, the range becomes 0 to 0.5 through this line and the next. A
  // constant 2 gives 2 to 2.5, so the height of the window is not zero.
  if (range.empty()) range.include(0);
  if (range.length() == 0) range.max += FLAT_CURVE_RANGE;
  PlotWindow.set_y(range);
}

void draw_picture(const Picture& picture) {
  draw_plot_frame();
  draw_axes(picture.axes);
  // One painter for all solutions; a new one for each would start again with the same colours and
  // legend rows.
  Painter painter(picture);
  for (const PlottedSolution& solution : picture.solutions) painter.draw(solution);
}

}  // namespace orvalto::deq
