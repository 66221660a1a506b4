// Rank, determinant and all solutions of a linear system. Real systems are complex ones whose
// imaginary parts are 0; a matrix is a system whose right sides are 0, and its solution the kernel.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/numeric/elimination.h"
#include "engine/numeric/matrix.h"
#include "engine/numeric/whole_elimination.h"

namespace orvalto::linalg::algebra {

using ComplexVector = std::vector<ComplexNumber>;

// A real system whose entries are typed numbers, held without rounding: the coefficients and
// right sides are these integers divided by `denominator`.
struct WholeSystem {
  WholeMatrix coefficients;
  WholeVector right_sides;
  WholeNumber denominator = 1;
};

struct LinearSystem {
  ComplexMatrix coefficients;
  ComplexVector right_sides;
  // They were computed from p or q, which are stored with twelve digits only.
  bool has_rounded_entries = false;
  // Where every entry is a number typed as a decimal or fraction: the same system exactly. Ranks,
  // kernels, determinants, inverses and solutions then come from it.
  std::optional<WholeSystem> whole = std::nullopt;
};

// What counts as 0 in the system's elimination: less than 1e-10 of the largest coefficient. With
// entries of full precision it must also be below 1e-10 itself, or within the rounding of the
// arithmetic, so that a column of high powers does not swallow a column of ones.
PivotRule pivot_rule(const LinearSystem& system);

// x = particular + the sum of x[free_variables[k]] * directions[k]. Variables count from 0.
struct GeneralSolution {
  ComplexVector particular;
  std::vector<int> free_variables;
  std::vector<ComplexVector> directions;
};

struct SolvedSystem {
  int rank = 0;
  ComplexNumber determinant;  // exactly 0 unless the matrix is square and regular
  std::optional<GeneralSolution> solution;
};

// The pivots decide which variables are free.
SolvedSystem gauss_solve(const LinearSystem& system);

// The solution in terms of these variables, which must be as many as gauss_solve leaves free, all
// different. Nothing when the equations tie them to each other.
std::optional<GeneralSolution> solve_in_terms_of(const LinearSystem& system,
                                                 const std::vector<int>& free_variables);

// The variables whose numbers the user's answer holds, the last named first. Nothing unless they
// are `wanted` different ones out of `unknowns`.
std::optional<std::vector<int>> named_variables(std::string_view answer, int unknowns, int wanted);

}  // namespace orvalto::linalg::algebra
