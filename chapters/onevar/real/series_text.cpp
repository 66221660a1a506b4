#include "chapters/onevar/real/series_text.h"

#include <cmath>

#include "kit/text/term_text.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr int SIGNIFICANT_DIGITS = 6;
constexpr int MOST_SIGNIFICANT_DIGITS = 17;
constexpr Extended COEFFICIENT_LEEWAY = 0.01L;
constexpr Extended EXACT_FORM_LEEWAY = 1e-4L;

// The text of the result, without a ".0" at its end, and the value that it stands for.
ShownNumber result_text(Extended value) {
  ShownNumber shown = shown_number(value);
  if (shown.text.ends_with(".0")) shown.text.resize(shown.text.size() - 2);
  return shown;
}

// The significant digits of a decimal text, or of the mantissa of its exponent form.
int significant_digits(std::string_view text) {
  int count = 0;
  bool started = false;
  for (const char c : text.substr(0, text.find('E'))) {
    if (c < '0' || c > '9') continue;
    started = started || c != '0';
    if (started) ++count;
  }
  return count;
}

}  // namespace

std::optional<std::string> coefficient_text(Extended value, Extended error, int most_digits) {
  if (error <= 0 || value == 0) return coefficient_text(value);
  // The unit of the last digit shown is at least twice the error, so that the text, rounded, is
  // off by no more than that unit.
  const int held = static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1 -
                   static_cast<int>(std::ceil(std::log10(2 * error)));
  if (!(held >= 1)) return std::nullopt;
  const auto [text, shown] = result_text(value);
  if (text == "0") return text;
  const bool decimal = parse_real(text).has_value();
  // More digits wanted than the usual six leave the result less leeway.
  const Extended leeway =
      decimal ? COEFFICIENT_LEEWAY *
                    std::pow(10.0L, std::min(0, SIGNIFICANT_DIGITS - most_digits)) * std::abs(value)
              : error;
  if (std::abs(shown - value) <= std::max(leeway, error) &&
      (!decimal || significant_digits(text) <= held)) {
    return text;
  }
  return formula_number(value, std::min(held, most_digits));
}

std::string coefficient_text(Extended value) {
  const auto [text, shown] = result_text(value);
  if (text == "0") return text;
  const Extended leeway = parse_real(text) ? COEFFICIENT_LEEWAY : EXACT_FORM_LEEWAY;
  if (std::abs(shown - value) <= leeway * std::abs(value)) return text;
  return formula_number(value, SIGNIFICANT_DIGITS);
}

std::string constant_text(Extended value, Extended largest_error) {
  const auto close_enough = [&](Extended shown) {
    return std::abs(shown - value) <= largest_error;
  };
  const ShownNumber result = result_text(value);
  if (close_enough(result.value)) return result.text;
  for (int digits = SIGNIFICANT_DIGITS; digits < MOST_SIGNIFICANT_DIGITS; ++digits) {
    std::string text = formula_number(value, digits);
    if (const auto decimal = parse_real(text); decimal && close_enough(*decimal)) return text;
  }
  return formula_number(value, MOST_SIGNIFICANT_DIGITS);
}

bool SeriesText::add_term(Extended coefficient, std::string_view factor) {
  return add_term_text(coefficient_text(coefficient), factor);
}

bool SeriesText::add_term_text(std::string_view coefficient, std::string_view factor) {
  std::string longer = sum_;
  append_term(longer, coefficient, factor);
  CompiledFormula compiled;
  if (longer.size() > MAX_TEXT_LENGTH || compile_formula("X", sum_or_zero(longer), compiled)) {
    return false;
  }
  sum_ = longer;
  compiled_ = compiled;
  return true;
}

std::string SeriesText::text() const {
  return sum_or_zero(sum_);
}

}  // namespace orvalto::real
