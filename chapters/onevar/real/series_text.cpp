#include "chapters/onevar/real/series_text.h"

#include <cmath>

#include "kit/text/term_text.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr int SIGNIFICANT_DIGITS = 6;
constexpr Extended COEFFICIENT_LEEWAY = 0.01L;
constexpr Extended CONSTANT_LEEWAY = 1e-4L;

std::string text_within(Extended value, Extended decimal_leeway) {
  auto [text, shown] = shown_number(value);
  if (text == "0") return text;
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  const Extended leeway = parse_real(text) ? decimal_leeway : CONSTANT_LEEWAY;
  if (std::abs(shown - value) <= leeway * std::abs(value)) return text;
  return formula_number(value, SIGNIFICANT_DIGITS);
}

}  // namespace

std::string coefficient_text(Extended value) {
  return text_within(value, COEFFICIENT_LEEWAY);
}

std::string constant_text(Extended value) {
  return text_within(value, CONSTANT_LEEWAY);
}

bool SeriesText::add_term(Extended coefficient, std::string_view factor) {
  std::string longer = sum_;
  append_term(longer, coefficient_text(coefficient), factor);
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
