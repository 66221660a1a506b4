// Numbers as the program shows them: every digit shown is right, and an exact form such as 1/3
// stands only for a value that agrees with it to all the decimals.
#pragma once

#include <string>

#include "complex/arithmetic.h"

namespace orvalto::zeta {

// Rounded to four decimals, or to fewer where ten characters do not hold them.
std::string rounded_text(Extended value);
// With the digits of format_number: five decimals, and an exponent form for a tiny value.
std::string unrounded_text(Extended value);

// "2-i", "-2.5*i", "3".
std::string rounded_text(Complex z);
// The angle in radians as a number's other form has it, or as a result has it.
enum class AngleDigits : bool { Rounded, Unrounded };
// "r= 2  Φ= π/2= 90°", with the degrees rounded to three decimals.
std::string polar_text(Polar polar, AngleDigits digits = AngleDigits::Rounded);

}  // namespace orvalto::zeta
