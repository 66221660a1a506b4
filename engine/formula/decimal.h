// The numbers in a formula. The evaluator reads them anew for every point, so this is inline and
// does not go through the library.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto {

// The length of what is meant as a number at the start of a text in capitals, valid or not: digits
// and points, then perhaps "E", a sign, and more of them.
inline std::size_t number_length(std::string_view text) {
  std::size_t length = 0;
  const auto skip_digits = [&] {
    while (length < text.size() && (is_digit(text[length]) || text[length] == '.')) ++length;
  };
  skip_digits();
  if (length == text.size() || text[length] != 'E') return length;
  ++length;
  if (length < text.size() && (text[length] == '+' || text[length] == '-')) ++length;
  skip_digits();
  return length;
}

// Reads an optional sign and digits, and moves `next` behind them; some other character must
// follow. False without a digit or beyond the 16-bit range.
inline bool read_exponent(const char*& next, int& exponent) {
  constexpr int GREATEST = 32768;
  const bool negative = *next == '-';
  if (negative || *next == '+') ++next;
  if (!is_digit(*next)) return false;
  int magnitude = 0;
  for (; is_digit(*next); ++next) {
    magnitude = magnitude * 10 + (*next - '0');
    if (magnitude > GREATEST) return false;
  }
  exponent = negative ? -magnitude : magnitude;
  return true;
}

inline Extended times_power_of_ten(Extended value, int exponent) {
  constexpr int STEP = POWERS_OF_TEN.size() - 1;
  for (; exponent > STEP; exponent -= STEP) value *= POWERS_OF_TEN[STEP];
  for (; exponent < -STEP; exponent += STEP) value /= POWERS_OF_TEN[STEP];
  return exponent < 0 ? value / POWERS_OF_TEN[-exponent] : value * POWERS_OF_TEN[exponent];
}

// A number as it is read: digits times a power of ten, and whether a digit other than 0 behind the
// eighteenth was left out.
struct DecimalParts {
  std::int64_t digits = 0;
  int scale = 0;
  bool cut = false;
};

// Reads a number without a sign in the same way. Digits behind the eighteenth count as zeros.
inline bool read_decimal_parts(const char*& next, DecimalParts& parts) {
  constexpr std::int64_t FULL = 100'000'000'000'000'000;
  if (!is_digit(*next) && (*next != '.' || !is_digit(next[1]))) return false;
  std::int64_t digits = 0;
  int scale = 0;
  bool cut = false;
  for (; is_digit(*next); ++next) {
    if (digits < FULL) {
      digits = digits * 10 + (*next - '0');
    } else {
      ++scale;
      cut = cut || *next != '0';
    }
  }
  if (*next == '.') {
    for (++next; is_digit(*next); ++next) {
      if (digits >= FULL) {
        cut = cut || *next != '0';
        continue;
      }
      digits = digits * 10 + (*next - '0');
      --scale;
    }
  }
  int exponent = 0;
  if (*next == 'E' && !read_exponent(++next, exponent)) return false;
  parts = {.digits = digits, .scale = scale + exponent, .cut = cut};
  return true;
}

inline Extended value_of(const DecimalParts& parts) {
  return parts.scale == 0 ? parts.digits : times_power_of_ten(parts.digits, parts.scale);
}

inline bool read_decimal(const char*& next, Extended& value) {
  DecimalParts parts;
  if (!read_decimal_parts(next, parts)) return false;
  value = value_of(parts);
  return true;
}

// Reads a number as read_decimal does, and tells whether its value is that of the text without any
// rounding: no digit other than 0 was left out, and the digits times the power of ten give the
// value exactly.
inline bool read_exact_decimal(const char*& next, Extended& value, bool& exact) {
  DecimalParts parts;
  if (!read_decimal_parts(next, parts)) return false;
  value = value_of(parts);
  const auto magnitude = static_cast<std::size_t>(parts.scale < 0 ? -parts.scale : parts.scale);
  const Extended whole = parts.digits;
  exact = !parts.cut && magnitude < POWERS_OF_TEN.size() &&
          (parts.scale < 0 ? std::fma(value, POWERS_OF_TEN[magnitude], -whole)
                           : std::fma(whole, POWERS_OF_TEN[magnitude], -value)) == 0;
  return true;
}

// The value of a text that is one such number.
inline std::optional<Extended> decimal_value(std::string_view number) {
  const std::string terminated(number);
  const char* next = terminated.c_str();
  Extended value = 0;
  if (!read_decimal(next, value) || *next != '\0') return std::nullopt;
  return value;
}

}  // namespace orvalto
