// A rational function for one pair of p and q, with everything that is calculated from it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "chapters/onevar/rational/antiderivative.h"
#include "chapters/onevar/rational/function_text.h"

namespace orvalto::rational {

struct RationalFunction {
  Product numerator;
  Product denominator;  // 1 for a numerator alone
  bool numerator_alone = false;
  Factors roots;  // only of a numerator alone
  Factorisation poles;
  Division division;
  Terms fractions;  // over the poles
  Antiderivative antiderivative;
  // How far the numbers of the fractions and the antiderivative may be off by the rounding of p
  // and q, as a share of their size: near poles that p and q hold close, few digits are left.
  Extended parameter_error = 0;

  // Not finite at a pole.
  Extended value(Extended x) const { return numerator.value(x) / denominator_value(x); }
  // From the roots: beside a multiple one, the terms of a typed sum cancel to mere noise.
  Extended denominator_value(Extended x) const {
    return denominator.leading_coefficient() * factors_value(poles.separate, x);
  }
};

enum class CalculationFailure : std::uint8_t {
  NoPolynomial,  // read_polynomial refuses a side
  NoRoots,       // ESC, or the search gave up
  TooManyDigits  // a result has more than the arithmetic or a text holds
};

// For the present p and q.
std::variant<RationalFunction, CalculationFailure> calculate_rational_function(
    const TypedFunction& typed);

// Nothing at a pole and beyond the number domain.
std::optional<Extended> function_value(const RationalFunction& function, Extended x);

// Nothing beyond the number domain. No pole may lie between a and b.
std::optional<Extended> definite_integral(const RationalFunction& function, Extended a, Extended b);

}  // namespace orvalto::rational
