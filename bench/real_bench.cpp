#include <benchmark/benchmark.h>

#include <array>

#include "bench/target.h"
#include "chapters/onevar/real/graph_picture.h"
#include "chapters/onevar/real/inequality_plots.h"
#include "chapters/onevar/real/integrals.h"
#include "kit/plot/frame.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

// Steep nearly everywhere, so it is sampled 15 times a column.
void RealGraphRedraw(benchmark::State& state) {
  const RealFunctionState function = typed_function("sin(20*x)");
  FirstView view = first_view(function, {-PI, PI});
  PlotWindow = view.window;
  open_plot_screen();
  for (auto _ : state) {
    draw_plot_frame();
    GraphPicture(function, view.interval).add_curve(CurveKind::Function);
  }
  target_milliseconds(state, 16);
}
BENCHMARK(RealGraphRedraw)->Unit(benchmark::kMillisecond);

void RealRegionOfTwoPropositions(benchmark::State& state) {
  const std::array propositions{parse_proposition("x^2+y^2<16").value(),
                                parse_proposition("y>sin(x)").value()};
  PlotWindow.set_centred({-5, 5});
  open_plot_screen();
  for (auto _ : state) {
    draw_plot_frame();
    draw_solution_set(propositions);
  }
  target_milliseconds(state, 100);
}
BENCHMARK(RealRegionOfTwoPropositions)->Unit(benchmark::kMillisecond);

// The estimates neither settle nor run away.
void RealIntegralToItsLimit(benchmark::State& state) {
  const RealFunctionState function = typed_function("sin(x)/(x^2-2)");
  for (auto _ : state) {
    if (integrate(function, {"0", 0}, {"2", 2}).obtained()) state.SkipWithError("it converged");
  }
  target_milliseconds(state, 500);
}
BENCHMARK(RealIntegralToItsLimit)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::real
