#include "chapters/interp/number_style.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/formula/formula.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

constexpr Extended INFINITE = std::numeric_limits<Extended>::infinity();

// Those of a number from 1 to 10 that a plain decimal holds: all characters but the point.
constexpr int PLAIN_DIGITS = MAX_DECIMAL_LENGTH - 1;
// Far below the rounding of typed data, and above what 255 characters of formula can still keep.
constexpr Extended NEGLIGIBLE_SHARE = 1e-9L;
constexpr Extended NOISE_SHARE = 1e-10L;

// A difference of two y that is smaller than this share of them is mostly their rounding.
constexpr Extended LEAST_RELATIVE_HEIGHT = 1e-8L;

}  // namespace

Extended data_height(SortedPoints points) {
  const auto [low, high] =
      std::ranges::minmax(points, {}, [](const DataPoint& point) { return Extended{point.y}; });
  const Extended size = std::max(std::fabs(Extended{low.y}), std::fabs(Extended{high.y}));
  const Extended height = high.y - low.y;
  return height > LEAST_RELATIVE_HEIGHT * size ? height : size;
}

Extended shown_unit(Extended value) {
  constexpr Extended ZERO_BELOW = 1e-11L;
  constexpr Extended PLAIN_FROM = 1e-5L;
  constexpr Extended PLAIN_BELOW = 2e9L;
  constexpr int MOST_DECIMALS = 5;
  // Of an exponent form about seven digits stay: 1.234567E9.
  constexpr int EXPONENT_FORM_DIGITS = 7;
  const Extended size = std::fabs(value);
  if (size < ZERO_BELOW) return ZERO_BELOW;
  if (size <= PLAIN_FROM || size >= PLAIN_BELOW) {
    return std::pow(10.0L, std::floor(std::log10(size)) + 1 - EXPONENT_FORM_DIGITS);
  }
  // A plain text keeps ten characters, the sign and the point among them.
  constexpr int SHOWN_LENGTH = 10;
  const int whole_digits = size < 1 ? 1 : static_cast<int>(std::floor(std::log10(size))) + 1;
  const int room = SHOWN_LENGTH - 1 - whole_digits - (value < 0 ? 1 : 0);
  return std::pow(10.0L, -std::clamp(room, 0, MOST_DECIMALS));
}

std::optional<Extended> sure_value(Extended value, Extended bound, Extended scale) {
  constexpr Extended LEAST_SURE_SHARE = 1e-6L;
  if (!fits_real6(value) || !(bound <= LEAST_SURE_SHARE * scale)) return std::nullopt;
  if (bound == 0) return value;
  const Extended step = std::pow(10.0L, std::ceil(std::log10(2 * bound)));
  return step < shown_unit(value) ? value : std::round(value / step) * step;
}

std::string NumberStyle::text(Extended value) const {
  if (!digits) return shown_number(value).text;
  const std::string text = formula_number(value, *digits);
  // "2.51327412287E0" reads better as the longest plain decimal that the compiler takes.
  return text.ends_with("E0") ? formula_number(value, PLAIN_DIGITS) : text;
}

Extended NumberStyle::rounded(Extended value) const {
  return fits_real6(value) ? number_text_value(text(value)) : INFINITE;
}

Extended stored_rounding(Extended y) {
  constexpr Extended HALF_LAST_BIT = 0x1p-40L;
  // Below this a Real6 holds every multiple of the step.
  constexpr Extended EXACT_BELOW = 0x1p29L;
  constexpr Extended EXACT_STEP = 0x1p-10L;
  const bool exact = std::fabs(y) < EXACT_BELOW && std::fmod(y / EXACT_STEP, 1) == 0;
  return exact ? 0 : HALF_LAST_BIT * std::fabs(y);
}

bool keeps_value(Extended written, Extended exact, Extended height, Extended slack) {
  const Extended tolerance = std::max({shown_unit(exact) / 2, NEGLIGIBLE_SHARE * height, slack});
  return std::fabs(written - exact) <= tolerance;
}

bool reads_back(const std::string& text, std::span<const ValueCheck> checks, Extended height) {
  CompiledFormula compiled;
  if (text.size() > MAX_TEXT_LENGTH || compile_formula("X", text, compiled)) return false;
  // The check borrows the variable x, which the other chapters' formulas share; it gives it back.
  const Extended kept_x = FormulaVariables['X'];
  const bool all_kept = std::ranges::all_of(checks, [&](const ValueCheck& check) {
    FormulaVariables['X'] = check.x;
    const Extended value = evaluate_formula(compiled);
    return !FormulaErrorFlag && keeps_value(value, check.value, height, check.slack);
  });
  FormulaVariables['X'] = kept_x;
  return all_kept;
}

std::optional<NumberStyle> faithful_style(const FormulaCheck& keeps_values) {
  if (keeps_values(NumberStyle{})) return NumberStyle{};
  for (int digits = FEWEST_FORMULA_DIGITS; digits <= MOST_FORMULA_DIGITS; ++digits) {
    if (keeps_values(NumberStyle{digits})) return NumberStyle{digits};
  }
  return std::nullopt;
}

void spare_digits(DigitsEach& digits, const std::function<int(std::size_t)>& fewest,
                  const std::function<bool(const DigitsEach&)>& keeps_values) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    while (digits[i] > fewest(i)) {
      --digits[i];
      if (keeps_values(digits)) continue;
      ++digits[i];
      break;
    }
  }
}

std::string digits_text(Extended value, int digits) {
  return digits == 0 ? "0" : NumberStyle{digits}.text(value);
}

Extended digits_value(Extended value, int digits) {
  return digits == 0 ? 0 : NumberStyle{digits}.rounded(value);
}

Extended noise_level(SortedPoints points) {
  Extended largest_y = 0;
  for (const DataPoint& point : points)
    largest_y = std::max(largest_y, std::fabs(Extended{point.y}));
  return NOISE_SHARE * largest_y;
}

}  // namespace orvalto::interp
