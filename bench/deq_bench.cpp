/*
 * Times the numerical run of a differential equation and the redrawing of its picture. Each
 * benchmark prepares its problem before the loop, so typing, solving and fitting the window are
 * not counted. The two redraws share one timing loop and differ in the picture they hand to it.
 */
#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "deq/dialogs/picture.h"
#include "kit/plot/frame.h"
#include "tests/deq/typed_problem.h"

namespace orvalto::deq {
namespace {

// Five components that swing so fast that the step control runs out of rows.
OdeState full_table() {
  // The second and fourth equations carry the large factors 400 and 900, which force the small
  // steps.
  OdeState state = typed_system({"z", "-400*sin(y)", "v", "-900*u+cos(x)", "y*u-exp(-x)*w"},
                                {"0", "100", "1", "0", "1", "0", "0"});
  prepare_numerical_run(state);
  compute_run(state);
  return state;
}

void OdeRunThatFillsTheTable(benchmark::State& state) {
  OdeState problem = full_table();
  // Guards the meaning of the figure: a run that ended early with fewer rows would be quicker and
  // would look like a gain.
  if (problem.numerical.run.rows.size() < 1800) state.SkipWithError("the table is not full");
  for (auto _ : state) compute_run(problem);
  target_milliseconds(state, 50);
}
BENCHMARK(OdeRunThatFillsTheTable)->Unit(benchmark::kMillisecond);

// The picture is only read here, so the caller must have set the plot window before.
void redraw(benchmark::State& state, const Picture& picture) {
  open_plot_screen();
  for (auto _ : state) draw_picture(picture);
  target_milliseconds(state, 16);
}

void OdeRedrawOfAFullTable(benchmark::State& state) {
  const OdeState problem = full_table();
  const Picture picture{
      standard_axes(problem.problem), true, false, true, {plotted_solution(problem)}};
  // The window is fitted to the rows along the picture's own axes, so the picture has to exist
  // first.
  fit_window_to_run(problem.numerical.run.rows, picture.axes);
  redraw(state, picture);
}
BENCHMARK(OdeRedrawOfAFullTable)->Unit(benchmark::kMillisecond);

// Three steep curves, each sampled many times a column, and the points of their run.
void OdeRedrawOfAComparison(benchmark::State& state) {
  OdeState problem = with_values(
      typed_linear(ProblemType::LinearSystem,
                   {{"0", "9", "0", "1"}, {"-9", "0", "1", "x*exp(-x)"}, {"9", "0", "-1", "0"}}),
      {"0", "", "1", "0", "0"});
  // The order matters: the constants belong to the general solution and to the initial conditions
  // chosen in between, and the run for the comparison follows them.
  compute_general_solution(problem);
  problem.exact.conditions = Conditions::Initial;
  compute_constants(problem);
  prepare_comparison_run(problem, 10);
  compute_run(problem);
  const Picture picture{
      standard_axes(problem.problem), true, false, true, {plotted_solution(problem)}};
  // The range of x is fixed before the window is fitted to the curves.
  PlotWindow.set_x({0, 10});
  fit_window_to_curves(picture.solutions.front().exact);
  redraw(state, picture);
}
BENCHMARK(OdeRedrawOfAComparison)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::deq
