/*
 * Times the work with real functions: redrawing a graph, shading the region of two propositions,
 * and integrating with the applications that follow from an integral. The graphics cases set the
 * window first and repeat only the drawing. The integrals check whether a result was obtained, and
 * one of them counts a result as an error. Each end of an interval is given as text and as a
 * number, and the two must agree.
 */
#include <benchmark/benchmark.h>

#include <array>

#include "bench/target.h"
#include "chapters/onevar/real/applications.h"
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
  // The view holds two things that are used apart: the window for the screen and the interval for
  // the curve.
  FirstView view = first_view(function, {-PI, PI});
  PlotWindow = view.window;
  open_plot_screen();
  for (auto _ : state) {
    draw_plot_frame();
    // The picture is a temporary, built afresh for each redraw, so its construction is part of the
    // figure.
    GraphPicture(function, view.interval).add_curve(CurveKind::Function);
  }
  target_milliseconds(state, 16);
}
BENCHMARK(RealGraphRedraw)->Unit(benchmark::kMillisecond);

void RealRegionOfTwoPropositions(benchmark::State& state) {
  // The inside of a circle of radius 4, cut off below by the sine. The window reaches from -5 to 5
  // in x, so the whole width of the circle is visible.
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
  // The denominator is zero at the square root of 2, about 1.414, between the ends 0 and 2. The
  // integral diverges there.
  const RealFunctionState function = typed_function("sin(x)/(x^2-2)");
  for (auto _ : state) {
    // Success is the error here, since a result would mean that the search had stopped before its
    // limit.
    if (integrate(function, {"0", 0}, {"2", 2}).obtained()) state.SkipWithError("it converged");
  }
  target_milliseconds(state, 500);
}
BENCHMARK(RealIntegralToItsLimit)->Unit(benchmark::kMillisecond);

// The integral and every application, each confirmed off the grid.
void integrate_with_applications(benchmark::State& state, const RealFunctionState& function,
                                 const TypedPoint& a, const TypedPoint& b) {
  for (auto _ : state) {
    const Integral integral = integrate(function, a, b);
    if (!integral.obtained()) state.SkipWithError("no integral");
    // The applications take the finished integral, so they come after the check that there is one.
    benchmark::DoNotOptimize(integral_applications(function, a.value, b.value, integral));
  }
  target_milliseconds(state, 1000);
}

// Tens of thousands of waves, which a coarse grid aliases.
void RealLongOscillatingIntegral(benchmark::State& state) {
  // The square of the cosine repeats after pi, which makes about 31,800 waves up to 100,000.
  integrate_with_applications(state, typed_function("(cos(x))^2"), {"0", 0}, {"1E5", 1e5L});
}
BENCHMARK(RealLongOscillatingIntegral)->Unit(benchmark::kMillisecond);

// The slope reaches thousands and changes its sign every few ten-thousandths.
void RealSteepIntegral(benchmark::State& state) {
  // The inner exponential grows from about 2.9 to about 2,200 over the interval, so the sine runs
  // through some 350 waves that get ever narrower to the right.
  integrate_with_applications(state, typed_function("exp(0.2*sin(exp(0.3*(x^3))))"),
                              {"1.53", 1.53L}, {"2.95", 2.95L});
}
BENCHMARK(RealSteepIntegral)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::real
