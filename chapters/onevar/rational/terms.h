// The summands of a decomposition into partial fractions, and of its antiderivative.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/numeric/polynomial.h"

namespace orvalto::rational {

enum class TermKind : std::uint8_t {
  Fraction,    // coefficient / base^power
  Logarithm,   // coefficient * ln|base|
  Arctangent,  // coefficient * arctan(base)
};

struct Term {
  TermKind kind = TermKind::Fraction;
  Polynomial coefficient;  // B*x+C over a quadratic base, else a constant
  Polynomial base;
  int power = 1;
};

using Terms = std::vector<Term>;

// The sum of the terms and its derivative; not finite at a pole.
Extended terms_value(const Terms& terms, Extended x);
Extended terms_slope(const Terms& terms, Extended x);

}  // namespace orvalto::rational
