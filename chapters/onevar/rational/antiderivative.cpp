#include "chapters/onevar/rational/antiderivative.h"

namespace orvalto::rational {
namespace {

// The coefficients that are summed here have errors of their own.
constexpr Extended SUM_NOISE = 1e-14L;

// Exactly 0 when the summands cancel.
Extended sum_of(Extended a, Extended b, Extended c = 0) {
  return without_noise(a + b + c, std::abs(a) + std::abs(b) + std::abs(c), SUM_NOISE);
}

void integrate_linear_factor(const Terms& fractions, Terms& result) {
  for (const Term& fraction : fractions) {
    const Extended a = fraction.coefficient[0];
    const int power = fraction.power - 1;
    result.push_back(power == 0 ? Term{TermKind::Logarithm, {a}, fraction.base}
                                : Term{TermKind::Fraction, {-a / power}, fraction.base, power});
  }
}

// With g = (x-m)^2 + d^2, the numerator B*x+C is B/2 * g' + E. The first part integrates at once.
// The second loses one power at a time, down to the arctangent:
//   ∫ E/g^(k+1) = e*(x-m)/g^k + ∫ (2k-1)*e/g^k,   e = E / (2*k*d^2).
void integrate_quadratic_factor(const FactorFractions& factor, Terms& result) {
  const Extended m = factor.root.real();
  const Extended d = factor.root.imag();
  const Polynomial& g = factor.fractions.front().base;

  Terms fractions(factor.fractions.size() - 1);
  Extended passed_down = 0;
  for (int k = static_cast<int>(fractions.size()); k >= 0; --k) {
    const Extended b = factor.fractions[k].coefficient[1];
    const Extended rest = sum_of(factor.fractions[k].coefficient[0], b * m, passed_down);
    if (k == 0) {
      result.push_back({TermKind::Logarithm, {b / 2}, g});
      result.push_back({TermKind::Arctangent, {rest / d}, {-m / d, 1 / d}});
    } else {
      const Extended e = rest / (2 * k * d * d);
      fractions[k - 1] = {TermKind::Fraction, {sum_of(-b / (2 * k), -e * m), e}, g, k};
      passed_down = (2 * k - 1) * e;
    }
  }
  result.insert(result.end(), fractions.begin(), fractions.end());
}

}  // namespace

Antiderivative integrate_terms(const Polynomial& quotient,
                               const std::vector<FactorFractions>& decomposition) {
  Antiderivative result{.polynomial = {0}, .terms = {}};
  for (std::size_t k = 0; k < quotient.size(); ++k) {
    result.polynomial.push_back(quotient[k] / (k + 1));
  }
  for (const FactorFractions& factor : decomposition) {
    if (factor.root.imag() == 0) {
      integrate_linear_factor(factor.fractions, result.terms);
    } else {
      integrate_quadratic_factor(factor, result.terms);
    }
  }
  return result;
}

}  // namespace orvalto::rational
