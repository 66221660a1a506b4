// The characteristic polynomial of a square matrix, from the traces of its powers.
#pragma once

#include <functional>

#include "engine/numeric/exact_number.h"
#include "engine/numeric/matrix.h"

namespace orvalto {

// n! * det(x*I - A), without any rounding; the factor spares the divisions.
ExactPolynomial scaled_characteristic_polynomial(const RealMatrix& matrix);
// The same for entries held as exact numbers.
ExactPolynomial scaled_characteristic_polynomial(const Matrix<ExactNumber>& matrix);

// By how much the derivative of this order of n! * det(z*I - A) may be off when the entries are no
// more accurate than a Real6. `characteristic` is the matrix's scaled polynomial.
std::function<Extended(ComplexNumber, int)> characteristic_noise(
    const RealMatrix& matrix, const ExactPolynomial& characteristic);

}  // namespace orvalto
