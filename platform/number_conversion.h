// Numbers to texts and back, the same in every locale.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/real6.h"

namespace orvalto {

// What an infinity or a NaN is written as, should a chapter let one through.
inline constexpr std::string_view UNDEFINED_TEXT = "undefined";

// 10^k for every k whose power an Extended holds exactly.
inline constexpr auto POWERS_OF_TEN = [] {
  std::array<Extended, 28> powers{1};
  for (std::size_t k = 1; k < powers.size(); ++k) powers[k] = powers[k - 1] * 10;
  return powers;
}();

// The value with `decimals` digits behind the point (no point for 0), halves rounded away from
// zero, right-aligned in `width` characters or as many as it needs. A zero has no sign.
std::string fixed_text(Extended value, int width, int decimals);

// The exponent form of the given width (at least 10): a blank or "-", one digit, ".", width - 9
// digits, "E", a sign and four digits.
std::string exponent_text(Extended value, int width);

// The value of a text that is wholly a decimal number: optional blanks, an optional sign, digits
// with at most one point, and optionally "E" or "e" with an integer. Never an infinity or a NaN.
std::optional<Extended> parse_real(std::string_view text);

// The same for an integer: optional blanks, an optional sign, and decimal digits or "$" and
// hexadecimal digits. Nothing when it does not fit an int.
std::optional<int> parse_integer(std::string_view text);

}  // namespace orvalto
