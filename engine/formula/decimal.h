// The numbers in a formula. The evaluator reads them anew for every point, so this is inline and
// does not go through the library.
#pragma once

#include <algorithm>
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

// A number as it is read: digits times a power of ten.
struct DecimalParts {
  std::int64_t digits = 0;
  int scale = 0;
};

// Reads a number without a sign in the same way. Digits behind the eighteenth count as zeros.
inline bool read_decimal_parts(const char*& next, DecimalParts& parts) {
  constexpr std::int64_t FULL = 100'000'000'000'000'000;
  if (!is_digit(*next) && (*next != '.' || !is_digit(next[1]))) return false;
  std::int64_t digits = 0;
  int scale = 0;
  for (; is_digit(*next); ++next) {
    if (digits < FULL) {
      digits = digits * 10 + (*next - '0');
    } else {
      ++scale;
    }
  }
  if (*next == '.') {
    for (++next; is_digit(*next); ++next) {
      if (digits >= FULL) continue;
      digits = digits * 10 + (*next - '0');
      --scale;
    }
  }
  int exponent = 0;
  if (*next == 'E' && !read_exponent(++next, exponent)) return false;
  parts = {digits, scale + exponent};
  return true;
}

inline bool read_decimal(const char*& next, Extended& value) {
  DecimalParts parts;
  if (!read_decimal_parts(next, parts)) return false;
  value = parts.scale == 0 ? parts.digits : times_power_of_ten(parts.digits, parts.scale);
  return true;
}

// Reads a number as read_decimal does, and tells whether its value is that of the text without any
// rounding: its significant digits, from the first to the last that is not 0, must number no more
// than eighteen, and their integer times the power of ten must give the value exactly.
inline bool read_exact_decimal(const char*& next, Extended& value, bool& exact) {
  constexpr int MOST_DIGITS = 18;
  const char* start = next;
  if (!read_decimal(next, value)) return false;
  const char* end = start;
  while (end < next && *end != 'E') ++end;
  int exponent = 0;
  if (const char* power = end + 1; end < next && !read_exponent(power, exponent)) return false;
  const char* point = std::find(start, end, '.');
  const auto is_zero = [](char c) { return c == '0' || c == '.'; };
  const char* first = std::find_if_not(start, end, is_zero);
  const char* last = end;
  while (last > first && is_zero(last[-1])) --last;
  std::int64_t digits = 0;
  int count = 0;
  for (const char* at = first; at < last && count <= MOST_DIGITS; ++at) {
    if (*at == '.') continue;
    digits = digits * 10 + (*at - '0');
    ++count;
  }
  // The power of ten of the last significant digit.
  const auto digits_between = [](const char* from, const char* to) {
    return static_cast<int>(std::count_if(from, to, [](char c) { return c != '.'; }));
  };
  const int scale =
      exponent + (last <= point ? digits_between(last, point) : -digits_between(point + 1, last));
  const auto magnitude = static_cast<std::size_t>(scale < 0 ? -scale : scale);
  const Extended whole = digits;
  exact = count <= MOST_DIGITS && magnitude < POWERS_OF_TEN.size() &&
          (scale < 0 ? std::fma(value, POWERS_OF_TEN[magnitude], -whole)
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
