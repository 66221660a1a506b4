// A number taken apart into its digits and its power of ten, for the texts of this folder.
#pragma once

#include <string>

namespace orvalto {

// A decimal of up to this many digits comes back unchanged from a Real6.
inline constexpr int REAL6_SURE_DIGITS = 11;

// The magnitude d.ddd * 10^exponent.
struct Scientific {
  std::string digits;  // at least one; no trailing zeros
  int exponent = 0;
};

// The magnitude of a finite double, rounded to so many significant digits (1 to 17).
Scientific to_scientific(double value, int significant_digits);

// "1.25E-7", "2E9".
std::string exponent_form(const Scientific& number);
// "0.000000125", "2000000000".
std::string plain_form(const Scientific& number);

}  // namespace orvalto
