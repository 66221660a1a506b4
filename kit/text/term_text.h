// Building formula texts from numbers: factors, sums, polynomials and complex numbers.
// A coefficient is a text, so that each chapter keeps its own rounding: mostly format_number's.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/real6.h"

namespace orvalto {

// What the compiler takes: a plain decimal of so many digits and points, and an exponent form of
// any length from 1E-36 to 1E36.
inline constexpr std::size_t MAX_DECIMAL_LENGTH = 11;
inline constexpr int MAX_DECIMAL_EXPONENT = 36;

// The shortest text that compiles, for the value rounded to so many significant digits (1 to 17):
// "0.1", "-2.5", "1.2345678901E-7".
// A negative one begins with "-": put it through as_factor or as_operand behind an operator.
// An infinity or a NaN gives a text whose evaluation fails.
std::string formula_number(Extended value, int significant_digits);

// The text of format_number, and the value that a reader takes it for: 0.3338 gives "1/3" and a
// third. Whoever builds a formula judges by that value whether the text is close enough. A text
// that would not compile gives way to one of ten digits.
struct ShownNumber {
  std::string text;
  Extended value = 0;
};
ShownNumber shown_number(Extended value);

// Safe behind "*", "+" or "-": in brackets when it has a sign or is a sum. "1/2" stays.
std::string as_factor(std::string_view text);
// Safe anywhere, also behind "/" and before "^": in brackets unless it is a plain decimal without
// a sign, one letter or π.
std::string as_operand(std::string_view text);

// What stands before the sign of every term but the first: "2-x" or "2 -x".
enum class TermGap : std::uint8_t { None, Blank };

// Appends coefficient * factor to a sum: nothing for the coefficient "0", a "+" unless the term is
// the first or negative, no "1*" ("-1" leaves "-"), brackets around a coefficient that is a sum.
// Without a factor the term is the coefficient; a factor that begins with "/" follows it directly.
void append_term(std::string& sum, std::string_view coefficient, std::string_view factor = {},
                 TermGap gap = TermGap::None);

// The sum, or "0" when it has no terms.
std::string sum_or_zero(std::string_view sum);

// "x1" for the variable 0.
std::string numbered_variable(int variable);
// The sum with coefficients[k] for the numbered variable k: "x1-(p+1)*x2", or "0".
std::string linear_form_text(std::span<const std::string> coefficients);

// "" for the exponent 0, the base for 1, else base^exponent. The base must be safe before "^".
std::string power_text(std::string_view base, int exponent);

// The polynomial with coefficients[k] for base^k, highest power first: "x^3-1/2*x+2", or "0".
std::string polynomial_text(std::span<const std::string> coefficients, std::string_view base = "x");

// A complex number from the texts of its parts: "2-3*i", "1/2+i", "-i", "0".
std::string complex_text(std::string_view real, std::string_view imaginary,
                         TermGap gap = TermGap::None);

}  // namespace orvalto
