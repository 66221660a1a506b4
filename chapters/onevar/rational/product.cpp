/*
 * Works out degree, values and coefficients of a Product from its factors and leaves the factors
 * as they are. Multiplying out exists in three forms: rounded, without signs to measure
 * cancelling, and in exact decimals where the scale and the factors are known so.
 */
#include "chapters/onevar/rational/product.h"

#include <utility>

namespace orvalto::rational {

Polynomial without_noise(Polynomial p, const Polynomial& sizes, Extended noise) {
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = without_noise(p[k], sizes[k], noise);
  return p;
}

Polynomial magnitudes(Polynomial p) {
  for (Extended& coefficient : p) coefficient = std::abs(coefficient);
  return p;
}

int Product::degree() const {
  int sum = 0;
  for (const Polynomial& factor : factors) sum += polynomial_degree(factor);
  return sum;
}

// Factors need not begin with 1: 2*(3x-6) has scale 2 and a factor ending in 3, which gives 6.
Extended Product::leading_coefficient() const {
  Extended product = scale;
  for (const Polynomial& factor : factors) product *= factor.back();
  return product;
}

Extended Product::value(Extended x) const {
  Extended product = scale;
  for (const Polynomial& factor : factors) product *= polynomial_value(factor, x);
  return product;
}

Polynomial Product::expanded() const {
  Polynomial product{scale};
  for (const Polynomial& factor : factors) product = polynomial_product(product, factor);
  // For (x+1)(x-1) the sizes are 1, 2, 1, so a residue in the middle coefficient is weighed
  // against 2.
  return without_noise(std::move(product), sizes(), noise);
}

Polynomial Product::sizes() const {
  Polynomial product{std::abs(scale)};
  for (const Polynomial& factor : factors)
    product = polynomial_product(product, magnitudes(factor));
  return product;
}

std::optional<DecimalPolynomial> Product::exact_expansion() const {
  if (!exact_scale || exact_factors.size() < factors.size()) return std::nullopt;
  DecimalPolynomial product = *exact_scale;
  for (const std::optional<DecimalPolynomial>& factor : exact_factors) {
    if (!factor) return std::nullopt;
    product = decimal_product(product, *factor);
  }
  return product;
}

}  // namespace orvalto::rational
