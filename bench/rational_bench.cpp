/*
 * Times the chapter on rational functions: first the calculation together with the texts of its
 * listing, then the redrawing of the graph with its integral. The listing calculates the function
 * anew in each iteration, while the redraw works on one that is calculated beforehand.
 */
#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "chapters/onevar/rational/graph_picture.h"
#include "chapters/onevar/rational/result_texts.h"
#include "kit/plot/frame.h"
#include "tests/chapters/onevar/rational/calculated.h"

namespace orvalto::rational {
namespace {

// Everything between the last Enter and the listing.
void RationalListing(benchmark::State& state, const char* numerator, const char* denominator) {
  for (auto _ : state) {
    const RationalFunction function = calculated(numerator, denominator);
    benchmark::DoNotOptimize(division_text(function.division));
    benchmark::DoNotOptimize(partial_fraction_text(function));
    benchmark::DoNotOptimize(antiderivative_text(function));
  }
  target_milliseconds(state, 50);
}
// The denominator has no real zero, so its 14 zeros form seven conjugate pairs. The division
// leaves the quotient 1 and the remainder -x-4.
BENCHMARK_CAPTURE(RationalListing, SevenPairs, "x^14+3", "x^14+x+7")->Unit(benchmark::kMillisecond);
// No number of decimals is enough here, so every one is tried.
BENCHMARK_CAPTURE(RationalListing, ClosePoles, "1", "(x^2+2)^4*(x^2+2.0001)^3")
    ->Unit(benchmark::kMillisecond);
// Multiplied out without rounding, with a cluster among the poles.
BENCHMARK_CAPTURE(RationalListing, ExpandedDecimals, "x^3-0.5",
                  "(x-2.7)*(x-2.702)*(x-2.704)*(x-2.706)*(x-2.8)*(x-2.6)*(x-2.3)*(x-1.3)*"
                  "(x+0.25)*(x-3.141)*(x+1.7)*(x^2-0.6002*x+0.09006)+0")
    ->Unit(benchmark::kMillisecond);

void RationalGraphRedraw(benchmark::State& state) {
  const RationalFunction function = calculated("x^14+3", "x^14+x+7");
  // The window is derived from the calculated function and must be set before the first frame is
  // drawn.
  PlotWindow = first_window(function);
  open_plot_screen();
  for (auto _ : state) {
    draw_plot_frame();
    GraphPicture picture("(x^14+3)/(x^14+x+7)");
    // The picture gets the address of the function, which is declared outside the loop and so
    // outlives each picture.
    picture.add_function(&function);
    picture.add_integral(function);
  }
  target_milliseconds(state, 16);
}
BENCHMARK(RationalGraphRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::rational
