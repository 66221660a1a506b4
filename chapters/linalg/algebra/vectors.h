// Lengths, angles and products of real vectors.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto::linalg::algebra {

using RealVector = std::vector<Extended>;

RealVector row_of(const RealMatrix& matrix, int row);

Extended scalar_product(const RealVector& a, const RealVector& b);
Extended vector_length(const RealVector& a);

RealVector scaled(RealVector a, Extended factor);
// a + factor * b.
RealVector vector_sum(RealVector a, const RealVector& b, Extended factor);

// In radians; nothing when one of them is the zero vector.
std::optional<Extended> angle_between(const RealVector& a, const RealVector& b);

// Both must have three components.
RealVector vector_product(const RealVector& a, const RealVector& b);

}  // namespace orvalto::linalg::algebra
