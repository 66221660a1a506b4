// Polynomials in typed decimals, without rounding. Rounded to binary, close roots of what was typed
// may come out as a multiple root, and a multiple root as close ones; kept exact, neither happens.
#pragma once

#include <optional>

#include "engine/formula/decimal.h"
#include "engine/numeric/exact_number.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::rational {

// The coefficients of `scaled` times 5^-fives: a binary fraction holds the powers of two of a
// decimal, and the fives are put aside, all coefficients sharing them. Dividing by them moves no
// root.
struct DecimalPolynomial {
  ExactPolynomial scaled;
  int fives = 0;
};

// Nothing where the number is too small or too large to be held.
std::optional<DecimalPolynomial> decimal_constant(DecimalParts number);

// Nothing where the value carries a rounding error, judged by its digits.
std::optional<DecimalPolynomial> decimal_constant(Extended value);

// 1 / c for a constant, where that is a decimal again.
std::optional<DecimalPolynomial> decimal_reciprocal(const DecimalPolynomial& c);

DecimalPolynomial decimal_product(const DecimalPolynomial& a, const DecimalPolynomial& b);
DecimalPolynomial decimal_sum(const DecimalPolynomial& a, const DecimalPolynomial& b);

// Without the zero coefficients at the top; the zero polynomial keeps one.
DecimalPolynomial without_top_zeros(DecimalPolynomial p);

// The nearest binary values: exactly so where the fives are few and the digits fit, else to
// within a few units of the last place.
Polynomial nearest_values(const DecimalPolynomial& p);

}  // namespace orvalto::rational
