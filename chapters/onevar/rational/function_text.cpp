/*
 * Tidies the typed sides, joins them into one text for display and saving, and splits such a text
 * again. All of it works on characters, without compiling anything. Joining puts a side with an
 * outer operator in brackets, so the last "/" outside brackets separates the sides, and splitting
 * looks for just that one and takes the brackets off. Tidying must keep the value, so each step
 * looks at the neighbouring characters and leaves exponents alone.
 */
#include "chapters/onevar/rational/function_text.h"

#include <algorithm>

#include "chapters/onevar/function_file.h"
#include "engine/formula/formula_text.h"
#include "kit/dialogs/file_fields.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

// "^" is not among them: it binds tighter than "/", so x^2 needs no brackets as a side.
constexpr std::string_view OPERATORS = "*+-/";
// The "/" and the brackets of the denominator are not counted, so the joined text can reach 253
// characters.
constexpr std::size_t MAX_LENGTH_OF_SIDES = 250;

bool ends_operand(std::string_view text, std::size_t position) {
  return position == text.size() || is_one_of(text[position], ")*+-/");
}

// Exponents stay as typed, because their form decides how the power is read: 2^(1*3) compiles and
// 2^(3) does not; sin(2)^2.0 squares the sine and sin(2)^2 its argument.
bool is_in_exponent(std::string_view text, std::size_t position) {
  // In x^2.50*3.0 the exponent runs from behind the "^" to the "*", so 2.50 is kept and 3.0 may
  // become 3.
  for (std::size_t power = text.find('^'); power < position; power = text.find('^', power + 1)) {
    if (position < find_top_level(text, ")*+-/", power + 1)) return true;
  }
  return false;
}

void drop_trailing_zeros(std::string& text) {
  for (auto point = text.find('.'); point != NOT_FOUND; point = text.find('.', point + 1)) {
    const std::size_t end = std::min(text.find_first_not_of("0123456789", point + 1), text.size());
    if (!ends_operand(text, end) || is_in_exponent(text, point)) continue;
    // The search stops at the point at the latest. 2.50 stops at the 5 and becomes 2.5; 3.00 stops
    // at the point and becomes 3; .0 has no digit before it and becomes 0.
    const std::size_t last = text.find_last_not_of('0', end - 1);
    const bool digit_before = point > 0 && is_digit(text[point - 1]);
    if (last > point) {
      text.erase(last + 1, end - last - 1);
    } else {
      text.replace(point, end - point, digit_before ? "" : "0");
    }
  }
}

// The neighbours decide: *1 in x*10 and 1* in 21*x are parts of longer numbers, and x/1*y must not
// become x/y.
bool is_unit_factor(std::string_view text, std::size_t position) {
  const std::string_view pair = text.substr(position, 2);
  if (pair == "*1") return ends_operand(text, position + 2);
  return pair == "1*" &&
         (position == 0 || text[position - 1] == '(' || is_term_sign(text, position - 1));
}

void drop_unit_factors(std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    if (is_unit_factor(text, i) && !is_in_exponent(text, i)) {
      // The position stays, since another factor may have moved up to it: 1*1*x becomes 1*x and
      // then x.
      text.erase(i, 2);
    } else {
      ++i;
    }
  }
}

bool has_outer_operator(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_one_of(text[i], OPERATORS)) return true;
    // Jumps over the whole group. The limit matters for a bracket that never closes: NOT_FOUND
    // would wrap to 0 at the next step and start the loop again.
    if (text[i] == '(') i = std::min(closing_bracket(text, i), text.size());
  }
  return false;
}

// The "/" whose divisor is all the rest of the text, and whose dividend is all that stands before.
std::size_t fraction_bar(std::string_view text) {
  if (is_sum(text) || !brackets_balanced(text)) return NOT_FOUND;
  std::size_t last = NOT_FOUND;
  // The last operator decides: x/2/y is x/2 over y, but x/2*y ends in a product and is no
  // quotient.
  for (std::size_t at = 0; (at = find_top_level(text, "*/", at)) != NOT_FOUND; ++at) last = at;
  const bool has_both_sides = last != NOT_FOUND && last > 0 && last + 1 < text.size();
  return has_both_sides && text[last] == '/' ? last : NOT_FOUND;
}

}  // namespace

void tidy_expression_text(std::string& text) {
  // The order counts: the later steps compare adjacent characters, so blanks go first, and 1.0*x
  // must become 1*x before the factor can be dropped.
  text = remove_blanks(text);
  drop_trailing_zeros(text);
  drop_unit_factors(text);
  if (text.starts_with('+')) text.erase(0, 1);
  if (text.find_first_of(OPERATORS) == NOT_FOUND) text = std::string(without_outer_brackets(text));
}

// x+1 becomes (x+1), while (x+1) and x^2 stay. Without this, 1 over 2*x would read 1/2*x.
std::string as_side(std::string_view text) {
  return has_outer_operator(text) ? concat('(', text, ')') : std::string(text);
}

std::string function_text(const TypedFunction& typed) {
  if (typed.numerator_alone()) return typed.numerator;
  return concat(as_side(typed.numerator), '/', as_side(typed.denominator));
}

bool fits_function_text(const TypedFunction& typed) {
  return typed.numerator_alone() ||
         as_side(typed.numerator).size() + typed.denominator.size() <= MAX_LENGTH_OF_SIDES;
}

TypedFunction split_function_text(std::string_view text) {
  const std::size_t bar = fraction_bar(text);
  if (bar == NOT_FOUND) return {std::string(text), {}};
  return {std::string(without_outer_brackets(trimmed(text.substr(0, bar)))),
          std::string(without_outer_brackets(trimmed(text.substr(bar + 1))))};
}

bool decode_rational_function(std::string_view bytes, TypedFunction& typed) {
  // No field can be this text, so it stays only when the file has no function.
  const std::string absent(1, FIELD_END);
  FunctionTexts texts;
  texts.y_text = absent;
  const bool whole = decode_function_file(bytes, texts);
  // Done even when a field was too long, so the function can change although the result is false.
  if (texts.y_text != absent) typed = split_function_text(texts.y_text);
  return whole;
}

}  // namespace orvalto::rational
