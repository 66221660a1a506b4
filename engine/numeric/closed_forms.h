// The formulas for the roots of polynomials up to degree 4.
#pragma once

#include <vector>

#include "engine/numeric/matrix.h"
#include "engine/numeric/polynomial.h"

namespace orvalto {

inline constexpr int MAX_CLOSED_FORM_DEGREE = 4;

// All roots of a monic polynomial of degree 1 to 4, in no particular order. The formulas lose
// digits on multiple roots and on roots of very different size, so these are start values.
std::vector<ComplexNumber> closed_form_roots(const Polynomial& monic);

}  // namespace orvalto
