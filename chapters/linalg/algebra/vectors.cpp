#include "chapters/linalg/algebra/vectors.h"

#include <cmath>
#include <numeric>

namespace orvalto::linalg::algebra {
namespace {

// What the rounding of p and q may leave between parallel vectors.
constexpr Extended LEAST_ANGLE = 1e-10L;

}  // namespace

RealVector row_of(const RealMatrix& matrix, int row) {
  const auto entries = matrix.entries().subspan(row * matrix.columns(), matrix.columns());
  return {entries.begin(), entries.end()};
}

Extended scalar_product(const RealVector& a, const RealVector& b) {
  return std::inner_product(a.begin(), a.end(), b.begin(), Extended{0});
}

Extended vector_length(const RealVector& a) {
  return std::sqrt(scalar_product(a, a));
}

RealVector scaled(RealVector a, Extended factor) {
  for (Extended& component : a) component *= factor;
  return a;
}

RealVector vector_sum(RealVector a, const RealVector& b, Extended factor) {
  for (std::size_t i = 0; i < a.size(); ++i) a[i] += factor * b[i];
  return a;
}

// By the diagonals of the rhombus that the two directions span: unlike the cosine, they keep their
// digits when the vectors are nearly parallel.
std::optional<Extended> angle_between(const RealVector& a, const RealVector& b) {
  if (vector_length(a) == 0 || vector_length(b) == 0) return std::nullopt;
  const Extended ratio = vector_length(a) / vector_length(b);
  const Extended angle = 2 * std::atan2(vector_length(vector_sum(a, b, -ratio)),
                                        vector_length(vector_sum(a, b, ratio)));
  return angle < LEAST_ANGLE ? 0 : angle;
}

RealVector vector_product(const RealVector& a, const RealVector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace orvalto::linalg::algebra
