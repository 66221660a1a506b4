#include "chapters/onevar/rational/decimal_polynomial.h"

#include <algorithm>
#include <cmath>

namespace orvalto::rational {
namespace {

// Far beyond the numbers that a coefficient may hold, and within the range of extended precision
// when a power multiplies it with others.
constexpr int MAX_DECIMAL_SCALE = 60;

ExactNumber power_of(int base, int exponent) {
  ExactNumber power(1);
  for (int i = 0; i < exponent; ++i) power = power * ExactNumber(base);
  return power;
}

// Brings the coefficients to share so many fives.
DecimalPolynomial with_fives(DecimalPolynomial p, int fives) {
  const ExactNumber factor = power_of(5, fives - p.fives);
  for (ExactNumber& coefficient : p.scaled) coefficient = coefficient * factor;
  p.fives = fives;
  return p;
}

// Whether the number equals its nearest extended value.
bool is_extended(const ExactNumber& number) {
  ExactNumber difference = number;
  difference.add_product(ExactNumber(-number.rounded()), ExactNumber(1));
  return difference.is_zero();
}

}  // namespace

std::optional<DecimalPolynomial> decimal_constant(DecimalParts number) {
  if (std::abs(number.scale) > MAX_DECIMAL_SCALE) return std::nullopt;
  const auto digits = static_cast<Extended>(number.digits);
  if (number.scale >= 0)
    return DecimalPolynomial{{ExactNumber(digits) * power_of(10, number.scale)}};
  return DecimalPolynomial{{ExactNumber(std::ldexp(digits, number.scale))}, -number.scale};
}

std::optional<DecimalPolynomial> decimal_constant(Extended value) {
  const Extended values[] = {value};
  if (!std::isfinite(value) || rounding_error_of(values) != 0) return std::nullopt;
  return DecimalPolynomial{{ExactNumber(value)}};
}

std::optional<DecimalPolynomial> decimal_reciprocal(const DecimalPolynomial& c) {
  // c is s * 5^-f. Its reciprocal is a decimal only where s is a power of two times a power of 5.
  const ExactNumber& s = c.scaled.front();
  if (s.is_zero() || !is_extended(s)) return std::nullopt;
  int twos = 0;
  Extended odd = std::frexp(s.rounded(), &twos);
  while (odd != std::rint(odd)) {
    odd *= 2;
    --twos;
  }
  int fives = 0;
  for (; std::abs(odd) != 1; ++fives) {
    if (std::fmod(odd, 5) != 0) return std::nullopt;
    odd /= 5;
  }
  // 1 / (odd * 2^twos * 5^fives) * 5^f
  const ExactNumber binary(std::ldexp(odd, -twos));
  if (c.fives >= fives) return DecimalPolynomial{{binary * power_of(5, c.fives - fives)}};
  return DecimalPolynomial{{binary}, fives - c.fives};
}

DecimalPolynomial decimal_product(const DecimalPolynomial& a, const DecimalPolynomial& b) {
  DecimalPolynomial product{ExactPolynomial(a.scaled.size() + b.scaled.size() - 1),
                            a.fives + b.fives};
  for (std::size_t i = 0; i < a.scaled.size(); ++i) {
    for (std::size_t j = 0; j < b.scaled.size(); ++j) {
      product.scaled[i + j].add_product(a.scaled[i], b.scaled[j]);
    }
  }
  return product;
}

DecimalPolynomial decimal_sum(const DecimalPolynomial& a, const DecimalPolynomial& b) {
  const int fives = std::max(a.fives, b.fives);
  const DecimalPolynomial left = with_fives(a, fives);
  const DecimalPolynomial right = with_fives(b, fives);
  DecimalPolynomial sum{ExactPolynomial(std::max(left.scaled.size(), right.scaled.size())), fives};
  const ExactNumber one(1);
  for (std::size_t k = 0; k < sum.scaled.size(); ++k) {
    if (k < left.scaled.size()) sum.scaled[k].add_product(left.scaled[k], one);
    if (k < right.scaled.size()) sum.scaled[k].add_product(right.scaled[k], one);
  }
  return sum;
}

DecimalPolynomial without_top_zeros(DecimalPolynomial p) {
  while (p.scaled.size() > 1 && p.scaled.back().is_zero()) p.scaled.pop_back();
  return p;
}

Polynomial nearest_values(const DecimalPolynomial& p) {
  // Up to 5^27 the power is exact, and a coefficient that fits is rounded only once.
  constexpr int EXACT_FIVES = 27;
  Extended divisor = 1;
  for (int i = 0; i < std::min(p.fives, EXACT_FIVES); ++i) divisor *= 5;
  const Extended rest = std::pow(5.0L, -std::max(p.fives - EXACT_FIVES, 0));
  Polynomial values;
  for (const ExactNumber& coefficient : p.scaled) {
    values.push_back(coefficient.rounded() / divisor * rest);
  }
  return values;
}

}  // namespace orvalto::rational
