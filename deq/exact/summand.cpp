/*
 * Builds, combines, differentiates and evaluates sums of exponential terms, each held as one
 * complex exponent with complex polynomial coefficients. Sines and cosines live in the complex
 * parts, so one arithmetic serves both, and real parts are taken only when a polynomial or value
 * is read out. add_summand merges terms by same_exponent.
 */
#include "deq/exact/summand.h"

#include <algorithm>
#include <cmath>

namespace orvalto::deq {
namespace {

// As in a formula.
constexpr Extended EXPONENT_LIMIT = 80;
// A little above the rounding of p, q and π.
constexpr Extended SAME_EXPONENT_TOLERANCE = 1e-11L;

// Their real parts after a division by COSINE or SINE.
Polynomial parts_along(const std::vector<ComplexNumber>& coefficients, ComplexNumber wave) {
  Polynomial parts;
  // With c = 3-4i, dividing by COSINE gives the real part 3, dividing by SINE gives 4.
  for (const ComplexNumber& coefficient : coefficients)
    parts.push_back((coefficient / wave).real());
  return parts;
}

}  // namespace

Polynomial Summand::cos_polynomial() const {
  return parts_along(coefficients, COSINE);
}

Polynomial Summand::sin_polynomial() const {
  return parts_along(coefficients, SINE);
}

Summand monomial(ComplexNumber exponent, ComplexNumber coefficient, int power) {
  // The power must not be negative; the lower coefficients start at zero.
  Summand summand{exponent, std::vector<ComplexNumber>(power + 1)};
  summand.coefficients.back() = coefficient;
  return summand;
}

bool same_exponent(ComplexNumber one, ComplexNumber other) {
  // Relative to the first argument: an exponent of 0 there matches only an exact 0.
  return std::abs(one - other) <= SAME_EXPONENT_TOLERANCE * std::abs(one);
}

void add_summand(SummandSum& sum, const Summand& summand, Extended factor) {
  const auto known = std::ranges::find_if(sum, [&summand](const Summand& other) {
    return same_exponent(other.exponent, summand.exponent);
  });
  Summand& target = known != sum.end() ? *known : sum.emplace_back(Summand{summand.exponent, {}});
  // Grows the target, never shrinks it; new entries are zero, and coefficients that cancel stay
  // stored.
  target.coefficients.resize(std::max(target.coefficients.size(), summand.coefficients.size()));
  for (int k = 0; k <= summand.degree(); ++k) {
    target.coefficients[k] += factor * summand.coefficients[k];
  }
}

SummandSum derivative_of(SummandSum sum) {
  for (Summand& summand : sum) {
    std::vector<ComplexNumber>& c = summand.coefficients;
    for (int k = 0; k <= summand.degree(); ++k) {
      c[k] *= summand.exponent;
      // Ascending order matters: c[k + 1] must still be the old value. For exp(2*x)*(1+3*x), c
      // becomes 1*2+3 = 5 and 3*2 = 6.
      if (k < summand.degree()) c[k] += Extended(k + 1) * c[k + 1];
    }
  }
  return sum;
}

std::optional<Extended> value_at(const SummandSum& sum, Extended x) {
  Extended value = 0;
  for (const Summand& summand : sum) {
    // Checked for each summand before exp is taken, so one too large gives nothing even if another
    // would cancel it.
    if (summand.exponent.real() * x > EXPONENT_LIMIT) return std::nullopt;
    ComplexNumber polynomial = 0;
    for (int k = summand.degree(); k >= 0; --k)
      polynomial = polynomial * x + summand.coefficients[k];
    value += (polynomial * std::exp(summand.exponent * x)).real();
  }
  if (!fits_real6(value)) return std::nullopt;
  return value;
}

Extended envelope_at(const SummandSum& sum, Extended x) {
  Extended envelope = 0;
  for (const Summand& summand : sum) {
    Extended size = 0;
    for (int k = summand.degree(); k >= 0; --k) {
      size = size * std::abs(x) + std::abs(summand.coefficients[k]);
    }
    // The imaginary part of the exponent only turns the phase, so its real part alone sets the
    // size.
    envelope += size * std::exp(summand.exponent.real() * x);
  }
  return envelope;
}

}  // namespace orvalto::deq
