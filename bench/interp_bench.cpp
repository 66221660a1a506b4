/*
 * Times a full round of accepting the points, calculating the curves and drawing them, with as
 * many points as the program allows. The window is set once before the loop, so every round draws
 * at the same scale.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/target.h"
#include "chapters/interp/graph_picture.h"
#include "kit/plot/frame.h"

namespace orvalto::interp {
namespace {

// Neighbours lie far apart in y, so the curves are as long as they get.
void HundredPointsComputedAndDrawn(benchmark::State& state, Mode mode, Picture picture) {
  InterpolationState data{.mode = mode};
  for (std::size_t i = 0; i < MAX_INTERPOLATION_POINTS; ++i) {
    // The argument of the sine grows with the square of i: the first values are 0, 0.84, -0.76 and
    // 0.41, at x = 0, 0.37, 0.74 and 1.11.
    data.points.push_back({i * 0.37L, std::sin(i * i * 1.0L)});
  }
  set_first_window(data.points);
  open_plot_screen();
  for (auto _ : state) {
    accept_changed_points(data);
    calculate_interpolation(data);
    draw_picture(data, picture);
  }
  target_milliseconds(state, 16);
}
BENCHMARK_CAPTURE(HundredPointsComputedAndDrawn, three_curves, Mode::Interpolation,
                  Picture{.with_trigonometric = true})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HundredPointsComputedAndDrawn, fit, Mode::Fitting, Picture{})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HundredPointsComputedAndDrawn, closed_curve, Mode::Interpolation,
                  Picture{.view = View::ClosedCurve})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::interp
