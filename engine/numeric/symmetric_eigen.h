// Eigen data of a real symmetric matrix.
#pragma once

#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto {

struct SymmetricEigen {
  std::vector<Extended> values;
  RealMatrix vectors;  // column k belongs to values[k]
};

// The eigenvalues and, column by column, orthonormal eigenvectors, by cyclic Jacobi rotations,
// which keep the vectors orthogonal to the last digit.
SymmetricEigen symmetric_eigen(RealMatrix matrix);

}  // namespace orvalto
