#include <random>

#include "bench/target.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/roots.h"

namespace orvalto {
namespace {

// Roots step, 2*step, ..., each so many times: they cancel heavily, which is the slow case.
void roots_of_degree_15(benchmark::State& state, Extended step, int multiplicity) {
  Polynomial p{1};
  for (int k = 0; k < 15; ++k) p = polynomial_product(p, {-step * (1 + k / multiplicity), 1});
  for (auto _ : state) benchmark::DoNotOptimize(polynomial_roots(p));
  target_milliseconds(state, 5);
}
BENCHMARK_CAPTURE(roots_of_degree_15, simple_integers, 1, 1);
BENCHMARK_CAPTURE(roots_of_degree_15, simple_decimals, 0.1L, 1);
BENCHMARK_CAPTURE(roots_of_degree_15, fivefold_integers, 1, 5);
BENCHMARK_CAPTURE(roots_of_degree_15, fivefold_decimals, 0.1L, 5);

void eigen_data_10_by_10(benchmark::State& state, Extended unit) {
  std::mt19937 generator(1);
  RealMatrix matrix(10, 10);
  for (Extended& entry : matrix.entries()) entry = unit * (generator() % 199 - 99.0L);
  for (auto _ : state) benchmark::DoNotOptimize(eigen_solve(matrix));
  target_milliseconds(state, 10);
}
BENCHMARK_CAPTURE(eigen_data_10_by_10, integers, 1);
BENCHMARK_CAPTURE(eigen_data_10_by_10, decimals, 0.1L);

}  // namespace
}  // namespace orvalto
