/*
 * Times the work with functions of several variables: drawing surfaces, fitting models to points
 * and integrating over a disc. Formulas are compiled and data are read before the loops, so the
 * figures cover the calculation and the drawing. The fits and the integrals also check their
 * outcome, because a search that gives up early would otherwise pass as a fast one.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/target.h"
#include "chapters/manyvar/double_integral.h"
#include "chapters/manyvar/surface.h"
#include "platform/graphics.h"
#include "tests/chapters/manyvar/nist_reference.h"
#include "tests/chapters/manyvar/problems.h"

namespace orvalto::manyvar {
namespace {

void ManyVarSurface(benchmark::State& state, const char* text, Rotation rotation) {
  const CompiledFormula formula = compiled(text);
  set_graphics_mode();
  for (auto _ : state) {
    // The view is chosen anew in each iteration and before the picture is built, so its cost
    // belongs to the figure.
    set_first_surface_view(formula);
    SurfacePicture picture(formula, rotation);
    for (int number = 0; number < SURFACE_CURVES; ++number) picture.draw_curve(number);
  }
  target_milliseconds(state, 100);
}
BENCHMARK_CAPTURE(ManyVarSurface, Plain, "sin(x*y)", {})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyVarSurface, SteepAndTurned, "sin(3*(x^2+y^2))", {15, 30})
    ->Unit(benchmark::kMillisecond);

// From the automatic start to the end of the search, with the restarts and the fits compared.
void ManyVarFit(benchmark::State& state, Model model, Measure measure, const char* text) {
  // The curve rises from 2 at x = 0 towards 10, and the sine disturbs it by at most 0.05.
  const auto noisy = [](auto x) { return 10 - 8 * std::exp(-x / 2) + std::sin(1000 * x) / 20; };
  ManyVarState problem = regression_problem(model, sampled(noisy, 0, 10, MAX_POINTS), "uvw", text);
  problem.measure = measure;
  for (auto _ : state) {
    fit_automatically(problem);
    // The first unknown is the level that the curve approaches, 10, in the built-in model as well
    // as in u+v*exp(w*x). Anything outside 9.9..10.1 counts as wrong.
    if (std::abs(problem.unknowns[0] - 10) > 0.1) state.SkipWithError("a wrong fit");
  }
  target_milliseconds(state, 1000);
}
BENCHMARK_CAPTURE(ManyVarFit, BuiltIn, Model::Mitscherlich, Measure::Deviance, "")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyVarFit, OwnByAbsoluteDifferences, Model::Own, Measure::AbsoluteDifferences,
                  "u+v*exp(w*x)")
    ->Unit(benchmark::kMillisecond);

// NIST's data, 150 of their points, from the automatic start as the dialog runs it.
void ManyVarFitOfNistData(benchmark::State& state, const char* name, const char* text,
                          double target) {
  Reference reference = read_reference(name, text);
  // Taking the minimum only ever shortens the list; a plain resize to MAX_POINTS would pad a small
  // data set with made-up points.
  reference.points.resize(std::min(reference.points.size(), MAX_POINTS));
  // One letter for each coefficient, taken from the front, so the formula must use just those
  // letters.
  const std::string_view letters = COEFFICIENT_LETTERS.substr(0, reference.coefficients.size());
  for (auto _ : state) {
    // Built anew in each iteration, so no fit can begin from the result of the one before.
    ManyVarState problem = regression_problem(Model::Own, reference.points, letters, text);
    if (!fit_automatically(problem)) state.SkipWithError("no fit");
  }
  target_milliseconds(state, target);
}
BENCHMARK_CAPTURE(ManyVarFitOfNistData, ThreeCoefficients, "Bennett5", "u*(v+x)^(-1/w)", 1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyVarFitOfNistData, EightCoefficients, "Gauss2",
                  "u*exp(-v*x)+w*exp(-(x-z)^2/p^2)+q*exp(-(x-s)^2/t^2)", 3000)
    ->Unit(benchmark::kMillisecond);

void ManyVarIntegralOverADisc(benchmark::State& state, const char* text) {
  const CompiledFormula integrand = compiled(text);
  // The disc of radius 2: for x from -2 to 2, y runs between the two half circles, which meet at
  // both ends.
  const Region disc{compiled("-sqrt(4-x^2)"), compiled("sqrt(4-x^2)"), -2, 2};
  for (auto _ : state) {
    if (!double_integral(integrand, disc).converged()) state.SkipWithError("no result");
  }
  target_milliseconds(state, 200);
}
// The exact value is the volume of a half ball of radius 2, 16*pi/3 or about 16.76.
BENCHMARK_CAPTURE(ManyVarIntegralOverADisc, Hemisphere, "sqrt(4-x^2-y^2)")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ManyVarIntegralOverADisc, Waves, "exp(x)*cos(5*x*y)")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::manyvar
