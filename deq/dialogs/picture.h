// What the graph shows, the window that suits it, and drawing it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "deq/state.h"
#include "kit/plot/plot_window.h"

namespace orvalto::deq {

// Columns of the solution table; there is at least one ordinate.
struct PlotAxes {
  int abscissa = 0;
  std::vector<int> ordinates;
  bool chosen_by_user = false;
};

// x to the right, and upward Y, or all components of a system.
PlotAxes standard_axes(const OdeProblem& problem);

// The solution for one pair of p and q.
struct PlottedSolution {
  ParameterValues parameters;
  ComponentFunctions exact;  // empty when there is none
  std::vector<Row> rows;     // empty without a run
  std::optional<TaylorPolynomial> taylor = std::nullopt;
};

// The present solution, without its Taylor polynomial.
PlottedSolution plotted_solution(const OdeState& state);

// Fit PlotWindow around a run, and its y range around the exact solution over its x range.
void fit_window_to_run(std::span<const Row> rows, const PlotAxes& axes);
void fit_window_to_curves(const ComponentFunctions& functions);

struct Picture {
  PlotAxes axes;
  bool is_system = false;
  bool shows_parameters = false;
  bool shows_exact = true;
  // The last one is the present solution.
  std::vector<PlottedSolution> solutions = {};
};

// Everything anew, from the frame on.
void draw_picture(const Picture& picture);

}  // namespace orvalto::deq
