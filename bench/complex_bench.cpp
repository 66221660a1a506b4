/*
 * Times two tasks with complex numbers: drawing a region by driving the real program through its
 * keys, and solving an equation in-process from random starts.
 */
#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "complex/proposition.h"
#include "complex/solver.h"
#include "tests/support/journey.h"

namespace orvalto::zeta {
namespace {

// In the real program, from the key that asks for a new picture until that is drawn.
void ComplexRegionOfADisc(benchmark::State& state) {
  Journey journey("zetawork");
  journey.run("choose (In)equalities");
  journey.answer({"abs(z-1)<=2"});
  journey.run("key Enter");
  journey.answer({"-4", "4"});
  for (auto _ : state) journey.run("type g");
  // Checked once after the loop, so it vouches for the picture that the last key left on the
  // screen.
  if (!journey.shows("abs(z-1)<=2")) state.SkipWithError("there is no picture");
  target_milliseconds(state, 500);
}
BENCHMARK(ComplexRegionOfADisc)->Unit(benchmark::kMillisecond)->UseRealTime();

void ComplexCubeRootOfOne(benchmark::State& state) {
  SolverState solver{translate_proposition("z^3=1").value.difference};
  for (auto _ : state) {
    // A start that ends unsolved is followed by another, so one iteration can hold several starts
    // and its time varies with the random numbers.
    do {
      start_solver_at_random(solver);
      iterate_solver(solver, [](int) { return true; });
    } while (!is_solved(solver));
  }
  target_milliseconds(state, 200);
}
BENCHMARK(ComplexCubeRootOfOne)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::zeta
