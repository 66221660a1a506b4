// Polynomial division and the decomposition into partial fractions.
#pragma once

#include <optional>
#include <vector>

#include "chapters/onevar/rational/factors.h"
#include "chapters/onevar/rational/terms.h"

namespace orvalto::rational {

// The function as quotient + remainder / divisor, with a monic divisor.
struct Division {
  Polynomial quotient;  // no entries for a proper fraction
  Polynomial remainder;
  Polynomial divisor;
};

Division divide_polynomials(const Product& numerator, const Product& denominator);

// The fractions over the powers of one factor, the first power first.
struct FactorFractions {
  ComplexNumber root;
  Terms fractions;
};

// One entry for each factor of the denominator. Nothing when cancellation has taken digits that
// would be shown.
std::optional<std::vector<FactorFractions>> partial_fraction_coefficients(
    const Product& numerator, const Product& denominator, const Factors& factors);

}  // namespace orvalto::rational
