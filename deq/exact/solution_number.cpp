#include "deq/exact/solution_number.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

struct Accuracy {
  Extended error;           // allowed in a value up to 1, and in proportion above it
  Extended relative_error;  // allowed however small the value is
  int digits;               // of a plain number
};
constexpr Accuracy USUAL_ACCURACY{1e-5L, 2e-4L, 6};
constexpr Accuracy HIGH_ACCURACY{1e-10L, 1e-10L, 10};
constexpr Accuracy FULL_ACCURACY{1e-17L, 1e-17L, 17};

// What makes a text of format_number an exact value rather than a decimal.
constexpr std::array<char, 3> FRACTION_MARKS{'/', ROOT_SIGN, PI_SIGN};
constexpr std::string_view EXACT_MARKS{FRACTION_MARKS.data(), FRACTION_MARKS.size()};

}  // namespace

std::string solution_number(Extended value, Digits digits) {
  const Accuracy& accuracy = digits == Digits::Usual  ? USUAL_ACCURACY
                             : digits == Digits::Many ? HIGH_ACCURACY
                                                      : FULL_ACCURACY;
  const Extended size = std::abs(value);
  const Extended allowed_error =
      std::min(accuracy.error * std::max(size, 1.0L), accuracy.relative_error * size);
  auto [text, shown] = shown_number(value);
  // A rounding that has carried into the integer part leaves a decimal that says nothing.
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  if (std::abs(shown - value) <= allowed_error) {
    // Beside numbers of many digits a fraction that is a short decimal is written as one: 0.5 next
    // to 0.5000000003, not 1/2; 5/3 stays.
    const bool exact = std::ranges::any_of(text, [](char c) { return is_one_of(c, EXACT_MARKS); });
    std::string decimal = formula_number(shown, accuracy.digits);
    if (digits != Digits::Usual && exact && number_text_value(decimal) == shown) return decimal;
    return text;
  }
  // A digit less is better than 1.234567891E-1, the only way for ten of them to compile, unless
  // that digit is what tells 0.50000000025 from 0.5.
  text = formula_number(value, accuracy.digits);
  std::string shorter = formula_number(value, accuracy.digits - 1);
  const bool shorter_holds = std::abs(number_text_value(shorter) - value) <= allowed_error;
  return contains(text, 'E') && !contains(shorter, 'E') && shorter_holds ? shorter : text;
}

}  // namespace orvalto::deq
