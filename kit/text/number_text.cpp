/*
 * Turns numbers into the texts that the user reads, and typed text into integers. format_number
 * picks a plain or an exponent text by magnitude, has exact forms put in by exact_value_text and
 * shortens what is still too long. format_axis_number follows rules of its own, with fewer
 * decimals and no exact forms.
 */
#include "kit/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kit/text/scientific.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr double SHOWN_AS_ZERO = 1e-11;
constexpr double LEAST_PLAIN = 1e-5;
constexpr double PLAIN_LIMIT = 2e9;
constexpr double INTEGER_TOLERANCE = 1e-6;
constexpr int SHOWN_DECIMALS = 5;
constexpr std::size_t SHOWN_LENGTH = 10;

std::string plain_text(double value) {
  // From the value itself: through a Real6, whose twelve digits end in the decimals of a number
  // above 1e7, they would be noise.
  if (std::fabs(value - std::nearbyint(value)) < INTEGER_TOLERANCE) {
    return fixed_text(value, 0, 0);
  }
  std::string text = fixed_text(value, 0, SHOWN_DECIMALS);
  // One decimal stays, so that 1.000002 does not pass for an integer.
  while (text.ends_with('0') && !text.ends_with(".0")) text.pop_back();
  return text;
}

// Surplus decimals are cut, not rounded. Digits before the point and the exponent always stay.
void cut_decimals(std::string& text) {
  // A point at index 8 or before leaves at least one decimal within ten characters. Without a
  // point, or with a later one, the text stays whole.
  if (text.size() <= SHOWN_LENGTH || text.find('.') >= SHOWN_LENGTH - 1) return;
  const std::size_t surplus = text.size() - SHOWN_LENGTH;
  // The cut ends at the exponent or at the end of the text: "1.2345678901E-7" has five characters
  // too many and becomes "1.23456E-7".
  text.erase(std::min(text.find('E'), text.size()) - surplus, surplus);
}

int axis_decimals(Extended magnitude) {
  if (magnitude < 1e-6L) return 9;
  if (magnitude < 0.01L) return 6;
  return magnitude < 0.1L ? 3 : 2;
}

// "0.000000123" as "1*10^-7".
std::string one_digit_power(std::string_view decimal) {
  const std::size_t first = decimal.find_first_not_of("0.");
  int digit = decimal[first] - '0';
  // "0." takes two characters, so a digit at index 8 is the seventh decimal and stands for 10^-7.
  std::size_t places = first - 1;
  if (first + 1 < decimal.size() && decimal[first + 1] >= '5') ++digit;
  // A 9 rounded up moves one place to the left: "0.00000096" gives 1*10^-6, not 10*10^-7.
  if (digit == 10) {
    digit = 1;
    --places;
  }
  return concat(digit, "*10^-", places);
}

}  // namespace

std::string format_number(Extended value) {
  const auto x = static_cast<double>(value);
  const double magnitude = std::fabs(x);
  if (!std::isfinite(x)) return std::string(UNDEFINED_TEXT);
  if (magnitude < SHOWN_AS_ZERO) return "0";
  std::string text;
  // Both bounds are exclusive: 1e-5 and 2e9 themselves get the exponent form.
  if (magnitude > LEAST_PLAIN && magnitude < PLAIN_LIMIT) {
    text = plain_text(x);
    exact_value_text(text);
  } else {
    // With more digits a stored 2E-6 would be cut to 1.99999E-6.
    text = concat(x < 0 ? "-" : "", exponent_form(to_scientific(x, REAL6_SURE_DIGITS)));
  }
  cut_decimals(text);
  return text;
}

std::string format_axis_number(Real6 value) {
  constexpr Extended FIXED_LIMIT = 1e15L;
  constexpr int EXPONENT_WIDTH = 23;
  const Extended magnitude = std::fabs(Extended{value});
  if (!std::isfinite(magnitude)) return std::string(UNDEFINED_TEXT);
  if (magnitude >= FIXED_LIMIT) return exponent_text(value, EXPONENT_WIDTH);
  std::string text = fixed_text(magnitude, 0, axis_decimals(magnitude));
  // axis_decimals never returns 0, so there is a point to stop at and the zeros of "100.00" before
  // it are kept.
  text.erase(text.find_last_not_of('0') + 1);
  if (text.ends_with('.')) text.pop_back();
  // Zero has already shrunk to "0" and does not get here, so one_digit_power finds a digit other
  // than 0.
  if (text.starts_with("0.00000")) text = one_digit_power(text);
  // A tiny negative value that has become "0" gets no minus sign.
  return value < 0 && text != "0" ? '-' + text : text;
}

std::string real_to_fixed_text(Real6 value, int width, int decimals) {
  return fixed_text(value, width, decimals);
}

int text_to_int(std::string_view text, bool& failed) {
  using Limits = std::numeric_limits<std::int16_t>;
  // Set first, so that each early return reports failure; it is cleared once the range has been
  // checked.
  failed = true;
  if (contains(text, '.')) return 0;
  const auto parsed = parse_real(remove_blanks(text));
  if (!parsed) return 0;
  const Extended value = Real6(*parsed);
  if (!in_range(Limits::min(), Limits::max(), value)) return 0;
  failed = false;
  return static_cast<int>(value);
}

std::string remove_blanks(std::string_view text) {
  std::string result(text);
  std::erase(result, ' ');
  return result;
}

}  // namespace orvalto
