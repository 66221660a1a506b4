// How the numbers of a formula are written. Five decimals serve most data, but a high power or a
// distant x multiplies the rounding until the formula no longer gives the values that are shown.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chapters/interp/points.h"

namespace orvalto::interp {

inline constexpr int FEWEST_FORMULA_DIGITS = 6;
inline constexpr int MOST_FORMULA_DIGITS = 17;

struct NumberStyle {
  // Significant digits; without them a number is written as everywhere else.
  std::optional<int> digits;

  std::string text(Extended value) const;
  // What a reader takes that text for; infinite for a value beyond the range of a Real6.
  Extended rounded(Extended value) const;
};

// What a stored y may be off from the number typed: half its last bit, or nothing for a number
// that a Real6 holds as it is typed, a whole number or a short binary fraction such as 0.25.
Extended stored_rounding(Extended y);

// The place of the last digit that format_number shows of the value: 1e-5 for 48.13.
Extended shown_unit(Extended value);

// The value rounded to the power of ten that its error bound leaves sure. Nothing when fewer than
// six digits of `scale` hold, or when no Real6 holds the value.
std::optional<Extended> sure_value(Extended value, Extended bound, Extended scale);

// The range of the y, or their size when they lie on one level.
Extended data_height(SortedPoints points);

// Whether a formula's value shows as the curve's own value does: within half its last shown
// digit, or within `slack`, what the exact value itself may be off. Near 0, where that digit lies
// far below the rounding of the data, a tiny share of the height is enough.
bool keeps_value(Extended written, Extended exact, Extended height, Extended slack = 0);

// A value that a formula must give at x.
struct ValueCheck {
  Extended x = 0;
  Extended value = 0;
  Extended slack = 0;
};

// Whether the formula reader takes the text, in x and within its length, and gives the values.
bool reads_back(const std::string& text, std::span<const ValueCheck> checks, Extended height);

// Whether a formula in this style gives the values of its curve.
using FormulaCheck = std::function<bool(const NumberStyle&)>;

// The usual style where it keeps the values, else the fewest digits that do. Nothing when no
// number of digits will do.
std::optional<NumberStyle> faithful_style(const FormulaCheck& keeps_values);

// Significant digits for each number of a formula; 0 leaves a number out.
using DigitsEach = std::vector<int>;

// Takes from each number in turn, from the last, the digits that it can spare while the formula
// `keeps_values`; none goes below `fewest` of its index.
void spare_digits(DigitsEach& digits, const std::function<int(std::size_t)>& fewest,
                  const std::function<bool(const DigitsEach&)>& keeps_values);

// The number with so many digits, 0 for none: its text, and what a reader takes that for.
std::string digits_text(Extended value, int digits);
Extended digits_value(Extended value, int digits);

// A term that stays below this comes from the rounding of the data: 0.1 is no Real6.
Extended noise_level(SortedPoints points);

}  // namespace orvalto::interp
