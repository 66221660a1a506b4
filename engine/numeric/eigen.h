// Eigenvalues, eigenvectors, characteristic polynomial and inverse of a real square matrix.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/elimination.h"
#include "engine/numeric/matrix.h"
#include "engine/numeric/polynomial.h"
#include "engine/numeric/roots.h"
#include "engine/numeric/whole_elimination.h"

namespace orvalto {

using EigenVector = std::vector<ComplexNumber>;

struct Eigenspace {
  ComplexNumber value;   // unrounded; the imaginary part of a real eigenvalue is exactly 0
  int multiplicity = 1;  // the algebraic one; the dimension is basis.size()
  // Unrounded, and real for a real eigenvalue. In each vector the largest real part is 1.
  std::vector<EigenVector> basis;

  // The value by round_root. In the vectors parts below 1e-10 are 0, and with more than three
  // different eigenvalues the others have 4 decimals.
  ComplexNumber shown_value;
  std::vector<EigenVector> shown_basis;

  bool is_complex() const { return value.imag() != 0; }
};

struct EigenData {
  // det(x*I - A), so it is monic.
  Polynomial characteristic_polynomial;
  // Nothing when Elimination finds a rank below n.
  std::optional<RealMatrix> inverse;
  // One for each different eigenvalue, conjugates included, in the order of distinct_roots. Those
  // of a symmetric matrix are real and have their full dimension.
  std::vector<Eigenspace> eigenspaces;
  // Every entry off the diagonal is 0 and those on it are equal; the one eigenspace then has the
  // unit vectors for its basis.
  bool is_scalar = false;
};

// The matrix must be square and not empty. After ESC, or when a coefficient of the characteristic
// polynomial exceeds 1e50, NumericFailureFlag is set and there are no eigenspaces; the polynomial
// and the inverse are still there, unless an entry is not finite. The rule decides whether there is
// an inverse.
EigenData eigen_solve(const RealMatrix& matrix, const PivotRule& rule = {});

// The same for a matrix that is exactly `whole` / denominator, as typed decimals and fractions
// are. Its characteristic polynomial, inverse, and the eigenspaces of its integer multiple
// eigenvalues come without rounding, so that eigenvalues that are only near stay apart and a tiny
// entry counts as much as any. The matrix holds the entries' nearest values.
EigenData eigen_solve(const RealMatrix& matrix, const WholeMatrix& whole, WholeNumber denominator);

}  // namespace orvalto
