/*
 * Splits a double into decimal digits and an exponent, and joins them again as an exponent form or
 * a plain decimal. The sign is dropped by to_scientific, so callers put it in front themselves.
 */
#include "kit/text/scientific.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto {

Scientific to_scientific(double value, int significant_digits) {
  std::array<char, 32> buffer{};
  char* const first = buffer.data();
  // The precision counts digits behind the point, hence one less. Rounding may raise the exponent:
  // 9.996 to three digits is written 1.00e+01 and leaves the digits "1" with exponent 1.
  const auto written = std::to_chars(first, first + buffer.size(), std::fabs(value),
                                     std::chars_format::scientific, significant_digits - 1);
  const std::string_view text(first, written.ptr);
  const std::size_t mark = text.find('e');
  Scientific number{.exponent = parse_integer(text.substr(mark + 1)).value_or(0)};
  for (const char c : text.substr(0, mark)) {
    // Skips the point.
    if (is_digit(c)) number.digits += c;
  }
  while (number.digits.size() > 1 && number.digits.back() == '0') number.digits.pop_back();
  return number;
}

std::string exponent_form(const Scientific& number) {
  std::string text = number.digits;
  if (text.size() > 1) text.insert(1, 1, '.');
  return concat(text, 'E', number.exponent);
}

std::string plain_form(const Scientific& number) {
  // The digits "125" with exponent -7 get six zeros behind the point: 0.000000125.
  if (number.exponent < 0)
    return concat("0.", std::string(-number.exponent - 1, '0'), number.digits);
  const std::size_t whole_digits = number.exponent + 1;
  std::string text = number.digits;
  // "125" with exponent 1 has two whole digits and gives "12.5"; "2" with exponent 9 is filled up
  // with nine zeros.
  if (text.size() > whole_digits) return text.insert(whole_digits, 1, '.');
  return text.append(whole_digits - text.size(), '0');
}

}  // namespace orvalto
