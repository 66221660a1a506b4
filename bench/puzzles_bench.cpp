#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "chapters/puzzles/construction.h"
#include "chapters/puzzles/solver.h"
#include "tests/chapters/puzzles/written_puzzle.h"

namespace orvalto::puzzles {
namespace {

void PuzzleConstruction(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(construct_puzzle());
  target_milliseconds(state, 100);
}
BENCHMARK(PuzzleConstruction)->Unit(benchmark::kMillisecond);

// The hardest kind: every number ends in the last letter, so no branch is dropped before its end,
// and four of that letter's digits pass the test of the units.
void PuzzleSearchOfTenLetters(benchmark::State& state) {
  const Puzzle puzzle = written_puzzle("abj,cdj,efj,ghj,iaj,bcj,dej,fgj,hij", "******");
  for (auto _ : state) search_solutions(puzzle, [](const PuzzleNumbers&) { return true; });
  target_milliseconds(state, 200);
}
BENCHMARK(PuzzleSearchOfTenLetters)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::puzzles
