// Conics and quadric surfaces: their principal axes, normal form and class.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "chapters/linalg/algebra/problem_text.h"
#include "chapters/linalg/algebra/vectors.h"

namespace orvalto::linalg::algebra {

// The factors of x², y², z², xy, xz, yz, x, y, z and 1 in a sum that is 0.
using QuadricCoefficients = std::array<Extended, QUADRIC_COEFFICIENTS>;

// The sum of squares[k] * x_k² + linear[k] * x_k, plus the constant, is 0. The first square is 1
// and missing squares come last. At most one variable has a linear term: it has no square, and the
// constant is 0 then. A conic has two variables.
struct NormalForm {
  RealVector squares;
  RealVector linear;
  Extended constant = 0;
};

struct PrincipalAxes {
  RealVector eigenvalues;  // of the quadratic part, rising, each as often as it counts
  RealMatrix rotation;     // column k is the axis of the normal form's variable k
  NormalForm normal_form;
};

// Nothing when every eigenvalue rounds to 0 at five decimals, or when they could not be found
// (NumericFailureFlag).
std::optional<PrincipalAxes> transform_to_principal_axes(const QuadricCoefficients& coefficients);

// "ellipse", "hyperboloid of one sheet", "void set" and so on.
std::string_view classify_quadric(const NormalForm& form);

}  // namespace orvalto::linalg::algebra
