/*
 * Both writers format the magnitude alone and put the sign on last, while both readers take the
 * sign off first and then insist that the rest be one number to its last character. Fixed text
 * goes through a 64-bit integer where the scaled value is small enough and through the library
 * otherwise; exponent text is the library's, reshaped. Nothing here keeps state between calls.
 */
#include "platform/number_conversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "platform/text.h"

namespace orvalto {
namespace {

// Up to this many digits, a value scaled by a power of ten is rounded as an integer.
constexpr int INTEGER_DIGITS = 18;

std::string right_aligned(std::string text, int width) {
  if (std::ssize(text) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string library_text(Extended magnitude, std::chars_format format, int decimals) {
  constexpr int POINT_AND_EXPONENT = 10;
  const bool fixed = format == std::chars_format::fixed;
  const int whole_digits = fixed ? std::numeric_limits<Extended>::max_exponent10 : 0;
  // In fixed form the largest Extended has max_exponent10 + 1 digits before the point. The spare
  // 10 characters hold that extra digit and the point, or in exponent form "1." and "e+4932". The
  // buffer therefore cannot run out, and the error code of the result is not looked at.
  std::string text(whole_digits + decimals + POINT_AND_EXPONENT, ' ');
  char* const first = text.data();
  char* const last = first + text.size();
  // The library is several times faster for a double.
  const auto narrow = static_cast<double>(magnitude);
  const auto written = narrow == magnitude
                           ? std::to_chars(first, last, narrow, format, decimals)
                           : std::to_chars(first, last, magnitude, format, decimals);
  return {first, written.ptr};
}

std::string unsigned_fixed_text(Extended magnitude, int decimals) {
  // The first test keeps the index from going negative, the second keeps the scaled value below
  // 10^18, which an int64 holds. With 2 decimals, 10^16 and above go to the library.
  if (decimals > INTEGER_DIGITS || magnitude >= POWERS_OF_TEN[INTEGER_DIGITS - decimals]) {
    return library_text(magnitude, std::chars_format::fixed, decimals);
  }
  const Extended scaled = magnitude * POWERS_OF_TEN[decimals];
  auto units = static_cast<std::int64_t>(scaled);
  // 0.125 with 2 decimals: scaled is 12.5, units goes from 12 to 13, and the text becomes "13",
  // "013", "0.13".
  if (scaled - units >= 0.5L) ++units;
  std::string text = std::to_string(units);
  if (decimals == 0) return text;
  if (std::ssize(text) <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
  text.insert(text.size() - decimals, 1, '.');
  return text;
}

// Takes leading blanks and a sign off the text; true for "-".
bool take_sign(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

template <typename Number, typename... Options>
std::optional<Number> read_whole_text(std::string_view text, Options... options) {
  Number value{};
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, options...);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::string fixed_text(Extended value, int width, int decimals) {
  if (!std::isfinite(value)) return right_aligned(std::string(UNDEFINED_TEXT), width);
  std::string text = unsigned_fixed_text(std::fabs(value), std::max(decimals, 0));
  // Judged on the rounded digits, so -0.001 with 2 decimals is "0.00" and not "-0.00".
  if (value < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(0, 1, '-');
  return right_aligned(std::move(text), width);
}

std::string exponent_text(Extended value, int width) {
  constexpr int FRAME = 9;  // all but the decimals
  constexpr std::size_t EXPONENT_DIGITS = 4;
  if (!std::isfinite(value)) return right_aligned(std::string(UNDEFINED_TEXT), width);
  std::string text =
      library_text(std::fabs(value), std::chars_format::scientific, std::max(width - FRAME, 1));
  const std::size_t mark = text.find('e');
  const std::size_t digits = mark + 2;
  text[mark] = 'E';
  // Width 10 leaves 1 decimal: "1.5e+00" has 2 exponent digits, gets 2 zeros and ends as "
  // 1.5E+0000".
  text.insert(digits, EXPONENT_DIGITS - (text.size() - digits), '0');
  text.insert(0, 1, value < 0 ? '-' : ' ');
  return text;
}

std::optional<Extended> parse_real(std::string_view text) {
  const bool negative = take_sign(text);
  // The library would also take a second sign, "inf" and "nan".
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return std::nullopt;
  const auto magnitude = read_whole_text<Extended>(text);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

std::optional<int> parse_integer(std::string_view text) {
  const bool negative = take_sign(text);
  const bool hexadecimal = text.starts_with('$');
  if (hexadecimal) text.remove_prefix(1);
  // With an unsigned type the library refuses a second minus sign.
  const auto magnitude = read_whole_text<std::uint32_t>(text, hexadecimal ? 16 : 10);
  if (!magnitude) return std::nullopt;
  // Widened before the sign goes on, so that -2147483648 passes while 2147483648 and "$FFFFFFFF"
  // give nothing.
  const std::int64_t value = negative ? -std::int64_t{*magnitude} : std::int64_t{*magnitude};
  if (!std::in_range<int>(value)) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace orvalto
