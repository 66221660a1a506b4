#include "engine/numeric/symmetric_eigen.h"

#include <cmath>

namespace orvalto {
namespace {

// Enough sweeps for any matrix of the sizes in use: each sweep squares the rest off the diagonal.
constexpr int MAX_ROTATION_SWEEPS = 60;

// Turns the plane of coordinates p and q so that entry (p, q) becomes 0.
void rotate(RealMatrix& matrix, RealMatrix& vectors, int p, int q) {
  const Extended theta = (matrix(q, q) - matrix(p, p)) / (2 * matrix(p, q));
  const Extended t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
  const Extended c = 1 / std::sqrt(t * t + 1);
  const Extended s = t * c;
  const auto turn = [c, s](Extended& first, Extended& second) {
    const Extended old_first = first;
    first = c * old_first - s * second;
    second = s * old_first + c * second;
  };
  for (int k = 0; k < matrix.rows(); ++k) turn(matrix(k, p), matrix(k, q));
  for (int k = 0; k < matrix.rows(); ++k) turn(matrix(p, k), matrix(q, k));
  for (int k = 0; k < matrix.rows(); ++k) turn(vectors(k, p), vectors(k, q));
}

bool is_diagonal(const RealMatrix& matrix) {
  for (int p = 0; p < matrix.rows(); ++p) {
    for (int q = p + 1; q < matrix.rows(); ++q) {
      if (matrix(p, q) != 0) return false;
    }
  }
  return true;
}

}  // namespace

SymmetricEigen symmetric_eigen(RealMatrix matrix) {
  const int size = matrix.rows();
  RealMatrix vectors = RealMatrix::unit(size);
  for (int sweep = 0; sweep < MAX_ROTATION_SWEEPS && !is_diagonal(matrix); ++sweep) {
    for (int p = 0; p < size; ++p) {
      for (int q = p + 1; q < size; ++q) {
        if (matrix(p, q) != 0) rotate(matrix, vectors, p, q);
      }
    }
  }
  std::vector<Extended> values(size);
  for (int k = 0; k < size; ++k) values[k] = matrix(k, k);
  return {values, vectors};
}

}  // namespace orvalto
