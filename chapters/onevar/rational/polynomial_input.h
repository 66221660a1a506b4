// From a typed text to a polynomial in x.
#pragma once

#include <string>
#include <string_view>

#include "chapters/onevar/rational/product.h"

namespace orvalto::rational {

inline constexpr std::string_view RATIONAL_LETTERS = "PQX";

enum class Side : bool { Numerator, Denominator };

struct PolynomialReading {
  Product polynomial;
  std::string error;  // the message for the user; empty when the text was accepted
};

// For the present p and q. Refused are a text that does not compile, one with x in a divisor, an
// exponent, a function or the base of a negative power, a degree above 14, a coefficient without a
// value, and a denominator that is 0.
PolynomialReading read_polynomial(std::string_view text, Side side);

}  // namespace orvalto::rational
