// Arithmetic on real polynomials.
#pragma once

#include <vector>

#include "platform/real6.h"

namespace orvalto {

// Entry k is the coefficient of x^k. Zeros may follow the leading coefficient, and no entries at
// all are the zero polynomial.
using Polynomial = std::vector<Extended>;

// The highest power whose coefficient is not 0; 0 for every constant.
int polynomial_degree(const Polynomial& p);

// By Horner's scheme.
Extended polynomial_value(const Polynomial& p, Extended x);

// p + factor * q.
Polynomial polynomial_sum(Polynomial p, const Polynomial& q, Extended factor = 1);

Polynomial polynomial_product(const Polynomial& p, const Polynomial& q);

struct PolynomialDivision {
  Polynomial quotient;
  Polynomial remainder;  // as many entries as the divisor's degree
};

// The divisor must not be the zero polynomial.
PolynomialDivision polynomial_division(Polynomial dividend, const Polynomial& divisor);

}  // namespace orvalto
