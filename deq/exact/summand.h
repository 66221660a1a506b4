// The functions that linear equations with constant coefficients take and give: sums of
// exp(a*x) * (P(x)*cos(b*x) + Q(x)*sin(b*x)).
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::deq {

// The real part of exp(exponent*x) * (c0 + c1*x + ...), so the exponent is a + i*b and the
// coefficients are those of P - i*Q. b is never negative.
struct Summand {
  ComplexNumber exponent;
  std::vector<ComplexNumber> coefficients;

  int degree() const { return static_cast<int>(coefficients.size()) - 1; }
  bool oscillates() const { return exponent.imag() != 0; }
  Polynomial cos_polynomial() const;
  Polynomial sin_polynomial() const;
};

// The coefficients of cos(b*x) and of sin(b*x).
inline constexpr ComplexNumber COSINE{1, 0};
inline constexpr ComplexNumber SINE{0, -1};

// coefficient * x^power * exp(exponent*x).
Summand monomial(ComplexNumber exponent, ComplexNumber coefficient, int power = 0);

using SummandSum = std::vector<Summand>;

// Whether two exponents differ only by the way in which they were computed.
bool same_exponent(ComplexNumber one, ComplexNumber other);

// Adds factor * summand, to the summand of the same exponent if there is one.
void add_summand(SummandSum& sum, const Summand& summand, Extended factor = 1);

SummandSum derivative_of(SummandSum sum);

// Nothing beyond the number domain.
std::optional<Extended> value_at(const SummandSum& sum, Extended x);
// What the value could reach if no sine or cosine were near a zero and no terms cancelled.
Extended envelope_at(const SummandSum& sum, Extended x);

}  // namespace orvalto::deq
