/*
 * Times the root finder at degree 15 and the eigenvalue solver on 10 by 10 matrices, with easy
 * inputs beside ones that are hard to compute. The inputs are built before the loops from fixed
 * seeds, so each run meets the same numbers. The solver is called in two ways: with rounded
 * entries alone, and with whole numbers over a common denominator beside them.
 */
#include <random>

#include "bench/target.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/roots.h"

namespace orvalto {
namespace {

// Roots step, 2*step, ..., each so many times: they cancel heavily, which is the slow case.
void roots_of_degree_15(benchmark::State& state, Extended step, int multiplicity) {
  Polynomial p{1};
  // Coefficients stand with the constant first, so {-r, 1} is x - r. With step 0.1 and
  // multiplicity 5, k = 0..4 gives the root 0.1, k = 5..9 gives 0.2 and k = 10..14 gives 0.3.
  for (int k = 0; k < 15; ++k) p = polynomial_product(p, {-step * (1 + k / multiplicity), 1});
  for (auto _ : state) benchmark::DoNotOptimize(polynomial_roots(p));
  target_milliseconds(state, 5);
}
BENCHMARK_CAPTURE(roots_of_degree_15, simple_integers, 1, 1);
BENCHMARK_CAPTURE(roots_of_degree_15, simple_decimals, 0.1L, 1);
BENCHMARK_CAPTURE(roots_of_degree_15, fivefold_integers, 1, 5);
BENCHMARK_CAPTURE(roots_of_degree_15, fivefold_decimals, 0.1L, 5);

// Mostly complex roots, without any that the integer candidates would find.
void roots_of_random_degree_15(benchmark::State& state) {
  std::mt19937 generator(1);
  Polynomial p(16);
  // Integers from -1000 to 1000. The subtraction is done in floating point, since the generator's
  // numbers are unsigned and would wrap round below zero.
  for (Extended& coefficient : p) coefficient = generator() % 2001 - 1000.0L;
  // A random leading coefficient could be zero, which would lower the degree.
  p.back() = 7;
  for (auto _ : state) benchmark::DoNotOptimize(polynomial_roots(p));
  target_milliseconds(state, 5);
}
BENCHMARK(roots_of_random_degree_15);

// (x^2+1)^7 * (x-0.5): a complex pair seven times over.
void roots_of_repeated_pairs(benchmark::State& state) {
  Polynomial p{-0.5L, 1};
  for (int k = 0; k < 7; ++k) p = polynomial_product(p, {1, 0, 1});
  for (auto _ : state) benchmark::DoNotOptimize(polynomial_roots(p));
  target_milliseconds(state, 5);
}
BENCHMARK(roots_of_repeated_pairs);

void eigen_data_10_by_10(benchmark::State& state, Extended unit) {
  std::mt19937 generator(1);
  RealMatrix matrix(10, 10);
  // Integers from -99 to 99 times the unit, so 0.1 gives entries from -9.9 to 9.9.
  for (Extended& entry : matrix.entries()) entry = unit * (generator() % 199 - 99.0L);
  for (auto _ : state) benchmark::DoNotOptimize(eigen_solve(matrix));
  target_milliseconds(state, 10);
}
BENCHMARK_CAPTURE(eigen_data_10_by_10, integers, 1);
BENCHMARK_CAPTURE(eigen_data_10_by_10, decimals, 0.1L);

// Symmetric, and a Jordan matrix with blocks of 3, 3 and 4 turned by shears, in decimals.
void eigen_data_10_by_10_structured(benchmark::State& state, bool symmetric) {
  std::mt19937 generator(2);
  RealMatrix matrix(10, 10);
  if (symmetric) {
    for (int i = 0; i < 10; ++i) {
      // One random number goes to both mirrored places, which makes the matrix exactly symmetric.
      for (int j = 0; j <= i; ++j) matrix(i, j) = matrix(j, i) = (generator() % 199 - 99.0L) / 10;
    }
  } else {
    for (int i = 0; i < 10; ++i) {
      // The eigenvalues are 0.5 three times, -1.5 three times and 2 four times; the division at
      // the end turns them into 0.05, -0.15 and 0.2.
      matrix(i, i) = i < 3 ? 0.5L : i < 6 ? -1.5L : 2;
      // The ones above the diagonal tie a block together; they are left out where a new block
      // starts, at 0, 3 and 6.
      if (i != 0 && i != 3 && i != 6) matrix(i - 1, i) = 1;
    }
    for (int shear = 0; shear < 20; ++shear) {
      const int i = static_cast<int>(generator() % 10);
      const int j = static_cast<int>(generator() % 10);
      // With i equal to j the two steps would double a row and then clear the column, which
      // destroys the eigenvalues.
      if (i == j) continue;
      // Adding row j to row i and then taking column i from column j is a change of basis, so the
      // eigenvalues and the block sizes stay as they are. One step without the other would change
      // them.
      for (int k = 0; k < 10; ++k) matrix(i, k) += matrix(j, k);
      for (int k = 0; k < 10; ++k) matrix(k, j) -= matrix(k, i);
    }
    for (Extended& entry : matrix.entries()) entry /= 10;
  }
  for (auto _ : state) benchmark::DoNotOptimize(eigen_solve(matrix));
  target_milliseconds(state, 10);
}
BENCHMARK_CAPTURE(eigen_data_10_by_10_structured, symmetric, true);
BENCHMARK_CAPTURE(eigen_data_10_by_10_structured, defective, false);

// The same problems held exactly, as typed decimals are: the integers, their denominator, and a
// Jordan matrix moved by 1E-12.
void eigen_data_10_by_10_whole(benchmark::State& state, bool defective) {
  std::mt19937 generator(3);
  WholeMatrix whole(10, 10);
  WholeNumber denominator = 10;
  if (defective) {
    denominator = 1'000'000'000'000;
    for (int i = 0; i < 10; ++i) {
      whole(i, i) = (i < 3 ? 1 : i < 6 ? -2 : 3) * denominator;
      if (i != 0 && i != 3 && i != 6) whole(i - 1, i) = denominator;
    }
    for (int shear = 0; shear < 20; ++shear) {
      const int i = static_cast<int>(generator() % 10);
      const int j = static_cast<int>(generator() % 10);
      if (i == j) continue;
      for (int k = 0; k < 10; ++k) whole(i, k) += whole(j, k);
      for (int k = 0; k < 10; ++k) whole(k, j) -= whole(k, i);
    }
    // One unit over the denominator of 10^12 is the shift by 1E-12. It comes after the shears,
    // which therefore don't spread it.
    whole(9, 0) += 1;
  } else {
    // The cast to a signed type has to come before the subtraction, or results below zero would
    // wrap round.
    for (WholeNumber& entry : whole.entries()) entry = static_cast<int>(generator() % 199) - 99;
  }
  RealMatrix matrix(10, 10);
  for (int k = 0; k < 100; ++k) {
    // Both matrices must describe the same problem: a whole entry 37 over 10 becomes 3.7 here.
    matrix.entries()[k] = static_cast<Extended>(whole.entries()[k]) / denominator;
  }
  for (auto _ : state) benchmark::DoNotOptimize(eigen_solve(matrix, whole, denominator));
  target_milliseconds(state, 10);
}
BENCHMARK_CAPTURE(eigen_data_10_by_10_whole, decimals, false);
BENCHMARK_CAPTURE(eigen_data_10_by_10_whole, nearly_defective, true);

}  // namespace
}  // namespace orvalto
