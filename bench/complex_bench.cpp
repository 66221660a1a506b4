#include <benchmark/benchmark.h>

#include <array>

#include "bench/target.h"
#include "complex/region.h"
#include "complex/solver.h"

namespace orvalto::zeta {
namespace {

void ComplexRegionOfADisc(benchmark::State& state) {
  const std::array disc{translate_proposition("abs(z-1)<=2").value};
  PlotWindow.set_centred({-4, 4});
  for (auto _ : state) {
    if (scan_region(disc, PlotWindow).inside.empty()) state.SkipWithError("the disc is empty");
  }
  target_milliseconds(state, 500);
}
BENCHMARK(ComplexRegionOfADisc)->Unit(benchmark::kMillisecond);

void ComplexCubeRootOfOne(benchmark::State& state) {
  SolverState solver{translate_proposition("z^3=1").value.difference};
  for (auto _ : state) {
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
