// The polynomial through the first points, for comparison with the spline.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chapters/interp/points.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::interp {

inline constexpr std::size_t MAX_LAGRANGE_POINTS = 10;

// Kept in Newton's form: far from x = 0 the powers of x would cancel all its digits.
struct LagrangePolynomial {
  std::vector<DataPoint> points;
  std::vector<Extended> divided_differences;
};

LagrangePolynomial lagrange_interpolation(SortedPoints all_points);

// To its sure digits; nothing where too few of them hold or no Real6 holds the value.
std::optional<Extended> lagrange_value(const LagrangePolynomial& polynomial, Extended x);

Polynomial lagrange_coefficients(const LagrangePolynomial& polynomial);

// In falling powers of x; nothing when no such text would pass through the points.
std::optional<std::string> lagrange_text(const LagrangePolynomial& polynomial);

}  // namespace orvalto::interp
