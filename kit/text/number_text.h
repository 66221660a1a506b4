// Numbers as the user reads them, and the small conversions that go with them.
#pragma once

#include <string>
#include <string_view>

#include "platform/number_conversion.h"
#include "platform/real6.h"

namespace orvalto {

// The one way to show a result: about ten characters with at most five decimals, an exponent form
// from 2e9 up and from 1e-5 down, "0" below 1e-11, and an exact form (√2, π/2, 2/3) where the value
// is a well-known one. An infinity or a NaN gives UNDEFINED_TEXT. To write a number into a formula,
// see term_text.h.
std::string format_number(Extended value);

// Replaces a plain decimal such as "-1.41421" by its exact form, if it has one.
void exact_value_text(std::string& text);

// What a text of format_number or formula_number stands for. A NaN for UNDEFINED_TEXT.
Extended number_text_value(std::string_view text);

// The label of an axis or a scale mark: two decimals, more for small values, d*10^-k for tiny ones.
std::string format_axis_number(Real6 value);

// Right-aligned in `width` characters or as many as it needs; no point when `decimals` is 0.
std::string real_to_fixed_text(Real6 value, int width, int decimals);

// The flag that callers hand to text_to_int unless they have one of their own.
inline bool ConversionErrorFlag = false;

// The integer in -32768..32767 that the text stands for (blanks are ignored, 1E3 is 1000, a point
// or a comma is refused). Any other text gives 0 and sets `failed`.
int text_to_int(std::string_view text, bool& failed);

std::string remove_blanks(std::string_view text);

constexpr bool in_range(Extended low, Extended high, Extended value) {
  return low <= value && value <= high;
}

}  // namespace orvalto
