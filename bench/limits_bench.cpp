#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "chapters/onevar/real/values.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

// A power against an exponential: the far samples run on until the evaluator's far range ends.
void RealLimitAtInfinity(benchmark::State& state) {
  const RealFunctionState function = typed_function("exp(1E-6*x)/x^1000");
  for (auto _ : state) benchmark::DoNotOptimize(values_at(function, INFINITE_POINT));
  target_milliseconds(state, 50);
}
BENCHMARK(RealLimitAtInfinity)->Unit(benchmark::kMillisecond);

// Values that overflow nearer the point than the moderate ones, and both sides.
void RealLimitAtAPoint(benchmark::State& state) {
  const RealFunctionState function = typed_function("x^20*exp(0.1/x)");
  for (auto _ : state) benchmark::DoNotOptimize(values_at(function, 0));
  target_milliseconds(state, 50);
}
BENCHMARK(RealLimitAtAPoint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::real
