/*
 * Finds the token that begins at a given position of a half-typed formula. The first character
 * decides: brackets, then numbers, then letters, where whole names are tried before the start of a
 * name, and that before a variable. Each token is at least one character long, so a caller that
 * steps by its length moves on.
 */
#include "engine/formula/typed_token.h"

#include <algorithm>
#include <array>

#include "engine/formula/functions.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr auto COMPLEX_FUNCTIONS =
    std::to_array<std::string_view>({"sqrt", "sgn", "abs", "arg", "exp", "ln", "bo", "re", "im"});

char at(std::string_view text, std::size_t position) {
  return position < text.size() ? text[position] : '\0';
}

bool is_variable(char c, Dialect dialect) {
  return (c >= 'p' && c <= 'z') || c == PI_SIGN || (c == 'i' && dialect == Dialect::Complex);
}

std::size_t behind_digits(std::string_view text, std::size_t from) {
  // Points and commas count as digits, however many there are; the result is `from` itself if none
  // stands there.
  return std::min(text.find_first_not_of("0123456789.,", from), text.size());
}

TypedToken number_token(std::string_view text) {
  const std::size_t mantissa = behind_digits(text, 0);
  // The e of 2exp and 2ent is no exponent mark.
  if (at(text, mantissa) != 'e' || is_one_of(at(text, mantissa + 1), "xn")) {
    return {TokenKind::Operand, mantissa};
  }
  const std::size_t digits = mantissa + (is_one_of(at(text, mantissa + 1), "+-") ? 2 : 1);
  const std::size_t end = behind_digits(text, digits);
  // Without digits the exponent is unfinished: 2e and 2e- are words, 2e-3 is an operand of length
  // 4.
  return end > digits ? TypedToken{TokenKind::Operand, end} : TypedToken{TokenKind::Word, digits};
}

// With the digit of y1 to y4, or the digit and the conjugate mark of z1_ to z5_.
std::size_t variable_length(std::string_view text, Dialect dialect) {
  if (dialect == Dialect::Real) return text[0] == 'y' && is_one_of(at(text, 1), "1234") ? 2 : 1;
  if (text[0] != 'z') return 1;
  const std::size_t length = is_one_of(at(text, 1), "12345") ? 2 : 1;
  // So z1_ has length 3, z_ has 2, and z6_ gives only its z.
  return at(text, length) == '_' ? length + 1 : length;
}

// The complex editor keeps the real names whole too: the entries of a matrix may hold them.
TypedToken function_token(std::string_view text, Dialect dialect) {
  if (dialect == Dialect::Complex) {
    for (const std::string_view name : COMPLEX_FUNCTIONS) {
      if (text.starts_with(name)) return {TokenKind::Function, name.size()};
    }
  }
  const FormulaFunction* function = function_named_at(text);
  if (function == nullptr) return {};
  return {dialect == Dialect::Real ? TokenKind::Function : TokenKind::Word, function->name.size()};
}

// How many of the first letters could grow into a name.
std::size_t name_start_length(std::string_view text) {
  std::size_t longest = 0;
  for (const FormulaFunction& function : FORMULA_FUNCTIONS) {
    const std::size_t common = std::ranges::mismatch(text, function.name).in1 - text.begin();
    longest = std::max(longest, common);
  }
  return longest;
}

TypedToken letter_token(std::string_view text, Dialect dialect, std::size_t cursor_offset) {
  if (text.starts_with("pi")) return {TokenKind::PiName, 2};
  const TypedToken function = function_token(text, dialect);
  if (function.kind != TokenKind::Other) return function;
  // At least 1, for a variable or π that begins no name.
  const std::size_t start = std::max<std::size_t>(name_start_length(text), 1);
  // A single letter does not wait, so s is a variable at once. "sq" waits while the cursor is
  // right behind it or no letter follows; in "sqx" with the cursor at the end it does not, and s
  // is taken alone.
  const bool may_grow = start > 1 && cursor_offset != NO_CURSOR &&
                        (cursor_offset == start || !is_letter(at(text, start)));
  if (may_grow || !is_variable(text[0], dialect)) return {TokenKind::Word, start};
  return {TokenKind::Operand, variable_length(text, dialect)};
}

}  // namespace

TypedToken token_at(std::string_view text, std::size_t position, Dialect dialect,
                    std::size_t cursor) {
  // The position must lie inside the text, since front() needs a character.
  const std::string_view rest = text.substr(position);
  const char first = rest.front();
  if (first == '(') return {TokenKind::Open};
  if (first == ')') return {TokenKind::Close};
  if (behind_digits(rest, 0) > 0) return number_token(rest);
  if (!is_letter(first) && first != PI_SIGN) return {};
  // The offset counts from the start of the token and is 0 for a cursor before it. NO_CURSOR is
  // passed on unchanged, since the subtraction could turn it into an ordinary offset.
  return letter_token(rest, dialect,
                      cursor == NO_CURSOR ? cursor : cursor - std::min(cursor, position));
}

}  // namespace orvalto
