#pragma once

#include <benchmark/benchmark.h>

namespace orvalto {

// Marks a benchmark as one of the promised figures: one iteration must take less than this.
// scripts/bench prints every such figure beside its target.
inline void target_milliseconds(benchmark::State& state, double limit) {
  state.counters["target_ms"] = limit;
}

// The same for a figure that is not a time (a ratio, a size): `measured` must stay below `limit`.
inline void target_figure(benchmark::State& state, double measured, double limit,
                          const char* unit) {
  state.counters["measured"] = measured;
  state.counters["target"] = limit;
  state.SetLabel(unit);
}

}  // namespace orvalto
