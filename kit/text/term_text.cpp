/*
 * Builds formula texts out of numbers and smaller texts. formula_number and shown_number supply
 * numbers, as_factor and as_operand add the brackets that a place in a formula needs, and
 * append_term joins terms into a sum. The linear, polynomial and complex texts are loops or calls
 * over append_term; it drops zero terms, so they end in sum_or_zero to avoid an empty result.
 */
#include "kit/text/term_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/text/number_text.h"
#include "kit/text/scientific.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto {
namespace {

// The compiler limits the length of a plain decimal and the size of an exponent form.
std::string magnitude_text(Scientific number) {
  constexpr int SHIFT = 3;  // a factor of 1000 covers the rest of the range of a Real6
  // 1E36 itself still fits, but 1.5E36 does not and becomes "(1.5E33*1000)". At the small end
  // 2E-38 becomes "(2E-35/1000)".
  const bool too_large = number.exponent > MAX_DECIMAL_EXPONENT ||
                         (number.exponent == MAX_DECIMAL_EXPONENT && number.digits != "1");
  const bool too_small = number.exponent < -MAX_DECIMAL_EXPONENT;
  if (too_large || too_small) {
    number.exponent += too_large ? -SHIFT : SHIFT;
    return concat('(', exponent_form(number), too_large ? '*' : '/', "1000)");
  }
  const std::string plain = plain_form(number);
  // The length includes the point: 1.25E-5 gives "0.0000125" with nine characters, while 1.25E-10
  // would need fourteen and keeps its exponent.
  return plain.size() <= MAX_DECIMAL_LENGTH ? plain : exponent_form(number);
}

bool has_sign(std::string_view text) {
  return text.starts_with('-') || text.starts_with('+');
}

// A sign behind the first character that is not an exponent's, within brackets or not.
bool has_inner_sign(std::string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    // The sign in "1E-7" or "x^-2" belongs to an exponent and needs no brackets; the one in "p+1"
    // does.
    if (is_one_of(text[i], "+-") && !is_one_of(text[i - 1], "Ee^")) return true;
  }
  return false;
}

std::string in_brackets_if(bool needed, std::string_view text) {
  return needed ? concat('(', text, ')') : std::string(text);
}

std::string product_text(std::string_view coefficient, std::string_view factor) {
  std::string text = in_brackets_if(has_inner_sign(coefficient), coefficient);
  // Comes before the test for "1", so that "1" and "/x" give "1/x" and the 1 is not dropped.
  if (factor.empty() || factor.starts_with('/')) return text.append(factor);
  if (text == "1") return std::string(factor);
  return text == "-1" ? concat('-', factor) : concat(text, '*', factor);
}

}  // namespace

std::string formula_number(Extended value, int significant_digits) {
  if (!fits_real6(value)) return "(1/0)";
  // Tests the value after conversion, so a number too small for a Real6 also gives "0".
  if (Real6(value) == 0) return "0";
  const int digits = std::clamp(significant_digits, 1, std::numeric_limits<double>::max_digits10);
  return concat(value < 0 ? "-" : "", magnitude_text(to_scientific(value, digits)));
}

ShownNumber shown_number(Extended value) {
  constexpr Extended LARGEST_EXPONENT_FORM = 1e36L;
  std::string text = format_number(value);
  // Numbers of nine or ten places keep more decimals than a formula may have.
  if (text.size() > MAX_DECIMAL_LENGTH || std::fabs(value) > LARGEST_EXPONENT_FORM) {
    // One place is left for the point: ten digits and a point make eleven characters.
    text = formula_number(value, MAX_DECIMAL_LENGTH - 1);
  }
  // The value is read back from the text and not taken from the argument, so it includes the
  // rounding that the reader sees.
  return {text, number_text_value(text)};
}

std::string as_factor(std::string_view text) {
  return in_brackets_if(has_sign(text) || has_inner_sign(text), text);
}

std::string as_operand(std::string_view text) {
  const bool decimal = text.find_first_not_of("0123456789.") == std::string_view::npos;
  // A single character such as "x" or "π" needs no brackets. "1/2", "-2" and "1E-7" get them,
  // since a following "^" would otherwise bind to their last part.
  return in_brackets_if(!decimal && text.size() > 1, text);
}

void append_term(std::string& sum, std::string_view coefficient, std::string_view factor,
                 TermGap gap) {
  // The plus is added again below where it is needed; left in, it would hide "+1" and "+0" from
  // the tests for "1" and "0".
  if (coefficient.starts_with('+')) coefficient.remove_prefix(1);
  if (coefficient == "0") return;
  const std::string term = product_text(coefficient, factor);
  if (!sum.empty()) {
    if (gap == TermGap::Blank) sum += ' ';
    // A negative term brings its own sign. The first term gets neither a blank nor a plus.
    if (!has_sign(term)) sum += '+';
  }
  sum += term;
}

std::string sum_or_zero(std::string_view sum) {
  return std::string(sum.empty() ? "0" : sum);
}

std::string numbered_variable(int variable) {
  return concat('x', variable + 1);
}

std::string linear_form_text(std::span<const std::string> coefficients) {
  std::string sum;
  for (int k = 0; const std::string& coefficient : coefficients) {
    // k advances for zero coefficients too, so the numbering keeps in step: "2", "0", "-1" give
    // "2*x1-x3".
    append_term(sum, coefficient, numbered_variable(k++));
  }
  return sum_or_zero(sum);
}

std::string power_text(std::string_view base, int exponent) {
  // An empty factor makes append_term write the coefficient alone, as the constant term of a
  // polynomial needs.
  if (exponent == 0) return {};
  return exponent == 1 ? std::string(base) : concat(base, '^', exponent);
}

std::string polynomial_text(std::span<const std::string> coefficients, std::string_view base) {
  std::string sum;
  for (int power = static_cast<int>(coefficients.size()) - 1; power >= 0; --power) {
    append_term(sum, coefficients[power], power_text(base, power));
  }
  return sum_or_zero(sum);
}

std::string complex_text(std::string_view real, std::string_view imaginary, TermGap gap) {
  std::string sum;
  append_term(sum, real);
  // With the factor "i" the coefficient "-1" gives "-i". A real part "0" has added nothing, so no
  // sign or blank precedes it.
  append_term(sum, imaginary, "i", gap);
  return sum_or_zero(sum);
}

}  // namespace orvalto
