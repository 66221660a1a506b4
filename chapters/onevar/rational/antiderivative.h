// Integrating a decomposition term by term.
#pragma once

#include "chapters/onevar/rational/partial_fractions.h"

namespace orvalto::rational {

struct Antiderivative {
  Polynomial polynomial;
  // For each factor its logarithm, its arctangent if it is quadratic, then its fractions.
  Terms terms;

  Extended value(Extended x) const {
    return polynomial_value(polynomial, x) + terms_value(terms, x);
  }
};

Antiderivative integrate_terms(const Polynomial& quotient,
                               const std::vector<FactorFractions>& decomposition);

}  // namespace orvalto::rational
