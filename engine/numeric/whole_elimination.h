// Rank, determinant, inverse and solutions of a matrix of integers, without any rounding. The
// typed decimals and fractions of a matrix, brought to one denominator, make such a matrix; then an
// entry of 1E-12 beside 2 is no noise, and a matrix that is only nearly singular stays regular.
//
// The work is done modulo many primes near 2^62, and the results are put together by the Chinese
// remainder theorem: exact wherever the primes cover the bound of Hadamard's inequality.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto {

using WholeNumber = __int128;
using WholeMatrix = Matrix<WholeNumber>;
using WholeVector = std::vector<WholeNumber>;

// The rank over the rationals.
int whole_rank(const WholeMatrix& matrix);

// The determinant of a square matrix, rounded only at the end.
Extended whole_determinant(const WholeMatrix& matrix);

// The inverse, rounded only at the end; nothing when the matrix is singular.
std::optional<RealMatrix> whole_inverse(const WholeMatrix& matrix);

// Of the system matrix * x = right_side, with the variables `free_columns` free: as many of them as
// the columns exceed the rank, all different, where the remaining columns have full rank.
struct WholeSolution {
  // The solution whose free variables are 0; nothing when the equations contradict each other.
  std::optional<std::vector<Extended>> particular;
  // For each free variable in turn, the kernel vector in which it is 1 and the others are 0.
  std::vector<std::vector<Extended>> directions;
};

// Nothing when the other columns do not have full rank, or there are more of them than the rank.
std::optional<WholeSolution> whole_solve(const WholeMatrix& matrix, const WholeVector& right_side,
                                         const std::vector<int>& free_columns);

// Free variables that the system can have: the columns that no pivot takes when the elimination
// runs from the left.
std::vector<int> whole_free_columns(const WholeMatrix& matrix);

}  // namespace orvalto
