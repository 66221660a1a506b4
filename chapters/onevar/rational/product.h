// One side of a rational function, kept as the product that was typed. Multiplying (x-100)^14 out
// costs more digits than there are, so roots and values come from the factors.
#pragma once

#include <cmath>
#include <vector>

#include <optional>

#include "chapters/onevar/rational/decimal_polynomial.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::rational {

inline constexpr int MAX_RATIONAL_DEGREE = 14;

// What a chain of operations may leave of a true 0, relative to the size of its terms.
inline constexpr Extended ARITHMETIC_NOISE = 1e-17L;

// 0 for a value that is only the noise of terms of this size.
inline Extended without_noise(Extended value, Extended size, Extended noise) {
  return std::abs(value) <= noise * size ? 0 : value;
}
Polynomial without_noise(Polynomial p, const Polynomial& sizes, Extended noise);

// Every coefficient without its sign.
Polynomial magnitudes(Polynomial p);

struct Product {
  Extended scale = 1;
  // Each is at least linear and ends with its leading coefficient; a power is repeated.
  std::vector<Polynomial> factors = {};
  // More than ARITHMETIC_NOISE when a rounded p, q or π went into the coefficients.
  Extended noise = ARITHMETIC_NOISE;
  // The scale and the factors once more, without rounding, where only decimals and short binary
  // fractions went into them. A factor beyond the end of the list is not known so.
  std::optional<DecimalPolynomial> exact_scale = {};
  std::vector<std::optional<DecimalPolynomial>> exact_factors = {};

  bool is_zero() const { return scale == 0; }
  int degree() const;
  Extended leading_coefficient() const;
  Extended value(Extended x) const;
  // The degree + 1 coefficients, and what they would be if nothing in them cancelled.
  Polynomial expanded() const;
  Polynomial sizes() const;
  // The product multiplied out without rounding, where all of it is known so.
  std::optional<DecimalPolynomial> exact_expansion() const;
};

}  // namespace orvalto::rational
