/*
 * Turns a typed formula into one spelling and refuses what can be refused without parsing.
 * check_typed_text looks at the raw text, normal_text rewrites it, and check_normal_text expects
 * the rewritten form, where variables are capitals and function codes are lower-case letters. The
 * order of the checks decides which error a text with several faults gets.
 */
#include "engine/formula/normal_text.h"

#include <algorithm>

#include "engine/formula/decimal.h"
#include "engine/formula/functions.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr int MAX_BRACKET_PAIRS = 30;
constexpr std::size_t MAX_EXPONENT_DIGITS = 4;

// The "^" is left out, so 2^-3 passes the test for neighbouring operators while 2*-3 does not.
bool is_operator(char c) {
  return c == '*' || c == '+' || c == '-' || c == '/';
}

bool joins_operands(char c) {
  return is_operator(c) || c == '^' || c == '<' || c == '=' || c == '>';
}

// Blanks go first, so a name may have some in it.
std::string plain_capitals(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  bool under_root = false;
  for (const char c : typed) {
    // Only the one character behind the sign goes under the root: √x+1 becomes o(X)+1. A sign at
    // the end leaves an open "o(", which letters_well_placed refuses as an empty bracket.
    if (c == ROOT_SIGN && !under_root) {
      text += {FunctionCode::Sqrt, '('};
      under_root = true;
      continue;
    }
    // No comma may stay, as it is FORMULA_END in a compiled text.
    if (c != ' ') text += c == ',' ? '.' : c == PI_SIGN ? PI_LETTER : upper_case_letter(c);
    if (under_root) text += ')';
    under_root = false;
  }
  return text;
}

bool letters_well_placed(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The ends of the text count as brackets, so a lone X is accepted, while 2X and XY are refused
    // for want of a sign between the operands.
    const char before = i > 0 ? text[i - 1] : '(';
    const char after = i + 1 < text.size() ? text[i + 1] : ')';
    if (text[i] == '(' && after == ')') return false;
    if (is_function_code(text[i]) && after != '(') return false;
    if (!is_variable_letter(text[i])) continue;
    if (before != '(' && !joins_operands(before)) return false;
    if (after != ')' && !joins_operands(after)) return false;
  }
  return true;
}

bool is_allowed_exponent_form(std::string_view number) {
  // The least and the greatest number must not fail for the rounding of their powers of ten.
  constexpr Extended GREATEST = 1e36L * (1 + 1e-17L);
  const std::string_view exponent = number.substr(number.find('E') + 1);
  const auto power = parse_integer(exponent);
  if (!power || *power < -MAX_DECIMAL_EXPONENT || *power > MAX_DECIMAL_EXPONENT) return false;
  // Leading zeros count but a sign does not: +0012 has four digits and passes here, 00012 has five
  // and fails.
  if (exponent.size() - (is_digit(exponent.front()) ? 0 : 1) > MAX_EXPONENT_DIGITS) return false;
  const auto value = decimal_value(number);
  // The mantissa counts too: 100E35 is 1e37 and too great. A small value is tested by its product
  // with GREATEST, which 1E-36 just passes, so 0 needs its own case.
  return value && (*value == 0 || (*value <= GREATEST && *value * GREATEST >= 1));
}

// A fault in an exponent form is reported before one in a plain decimal, wherever it stands.
SyntaxError check_numbers(std::string_view text) {
  SyntaxError error = SyntaxError::None;
  while (!text.empty()) {
    const std::string_view number = text.substr(0, number_length(text));
    text.remove_prefix(std::max<std::size_t>(number.size(), 1));
    if (number.empty()) continue;
    if (contains(number, 'E')) {
      if (!is_allowed_exponent_form(number)) return SyntaxError::ExponentForm;
    } else if (number == ".") {
      // A lone point outranks a number that is too long, whichever comes first.
      error = SyntaxError::General;
    } else if (number.size() > MAX_DECIMAL_LENGTH && error == SyntaxError::None) {
      error = SyntaxError::NumberTooLong;
    }
  }
  return error;
}

bool only_allowed_variables(std::string_view text, std::string_view letters) {
  return std::ranges::all_of(text, [letters](char c) {
    // Pi is allowed whatever `letters` holds, and `letters` may be in either case.
    return !is_variable_letter(c) || c == PI_LETTER || contains(letters, c) ||
           contains(letters, lower_case_letter(c));
  });
}

}  // namespace

SyntaxError check_typed_text(std::string_view typed) {
  if (typed.empty() || typed.size() > MAX_TEXT_LENGTH || is_operator(typed.back())) {
    return SyntaxError::General;
  }
  const auto opened = std::ranges::count(typed, '(');
  const bool unequal = opened != std::ranges::count(typed, ')');
  if (opened > MAX_BRACKET_PAIRS) {
    return unequal ? SyntaxError::BracketsAndTooMany : SyntaxError::TooManyBrackets;
  }
  if (unequal) return SyntaxError::Brackets;
  const auto lacks_operand = [](char first, char second) {
    return is_operator(first) && (is_operator(second) || second == ')');
  };
  return std::ranges::adjacent_find(typed, lacks_operand) == typed.end() ? SyntaxError::None
                                                                         : SyntaxError::General;
}

std::string normal_text(std::string_view typed) {
  std::string text = plain_capitals(typed);
  std::size_t length = 0;
  for (std::string_view rest = text; !rest.empty();) {
    // Every name has at least two letters, so a capital before a digit or sign, such as the E of
    // 2E3, is not looked up.
    const bool may_be_name = rest.size() > 1 && is_upper_case(rest[0]) && is_upper_case(rest[1]);
    const FormulaFunction* function = may_be_name ? function_named_at(rest) : nullptr;
    // Written in place: each step reads at least one character and writes one, so the unread rest
    // is not overwritten. SIN(X) becomes a(X).
    text[length++] = function ? function->code : rest.front();
    rest.remove_prefix(function ? function->name.size() : 1);
  }
  text.resize(length);
  return text;
}

SyntaxError check_normal_text(std::string_view text, std::string_view letters) {
  if (!letters_well_placed(text)) return SyntaxError::General;
  if (const SyntaxError error = check_numbers(text); error != SyntaxError::None) return error;
  return only_allowed_variables(text, letters) ? SyntaxError::None : SyntaxError::WrongVariable;
}

}  // namespace orvalto
