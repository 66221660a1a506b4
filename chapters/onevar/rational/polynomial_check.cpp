#include "chapters/onevar/rational/polynomial_check.h"

#include <algorithm>
#include <string>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

// Stands for an expanded group in the text; the slot's number follows it.
constexpr char SLOT_MARK = '#';

bool is_divisor_or_argument_start(char c) {
  return c == '/' || c == '^' || c == 'E' || is_function_code(c);
}

// What follows the operator at `position`: up to where a bracket opened before it closes or, two
// characters on, a "*", "+", "," or "-" outside brackets.
std::string_view operand_after(std::string_view text, std::size_t position) {
  int depth = 0;
  std::size_t end = position + 1;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0 || (depth == 0 && end >= position + 2 && is_one_of(c, "*+,-"))) break;
  }
  return text.substr(position + 1, end - position - 1);
}

// The base before the "^" at `position`: back to a "*", "+", "-" or "/" outside brackets, or the
// start. (The "/" ends it too, as in the compiler: x/2^-1 is a polynomial.)
std::string_view base_before(std::string_view text, std::size_t position) {
  int depth = 0;
  std::size_t start = position;
  for (; start > 0; --start) {
    const char c = text[start - 1];
    depth += c == ')' ? 1 : c == '(' ? -1 : 0;
    if (depth < 0 || (depth == 0 && is_one_of(c, "*+-/"))) break;
  }
  return text.substr(start, position - start);
}

// A "+" or "-" that ends a factor: not the sign of an exponent.
bool ends_factor(std::string_view text, std::size_t position) {
  return is_one_of(text[position], "+-") && (position == 0 || !is_one_of(text[position - 1], "E^"));
}

// Where the factor before the "*" at `star` begins.
std::size_t factor_start(std::string_view text, std::size_t star) {
  int depth = 0;
  for (std::size_t start = star; start > 0; --start) {
    const char c = text[start - 1];
    depth += c == ')' ? 1 : c == '(' ? -1 : 0;
    if (depth < 0 || (depth == 0 && ends_factor(text, start - 1))) return start;
  }
  return 0;
}

// Where the factor after a group that ends before `after` ends.
std::size_t factor_end(std::string_view text, std::size_t after) {
  const bool multiplies = text[after] == '/' || (text[after] == '*' && text[after + 1] != '(');
  if (!multiplies) return after;
  int depth = 0;
  for (std::size_t end = after + 1; end < text.size(); ++end) {
    const char c = text[end];
    if (depth == 0 && (c == '(' || c == ',' || ends_factor(text, end))) return end;
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth < 0) return end;
  }
  return text.size();
}

// The first ")" from the left whose group is not a function's argument.
std::size_t next_group_end(std::string_view text) {
  for (std::size_t close = text.find(')'); close != NOT_FOUND; close = text.find(')', close + 1)) {
    const std::size_t open = opening_bracket(text, close);
    if (open != NOT_FOUND && (open == 0 || !is_function_code(text[open - 1]))) return close;
  }
  return NOT_FOUND;
}

}  // namespace

bool looks_like_polynomial(std::string_view compiled) {
  for (std::size_t position = 0; position + 3 < compiled.size(); ++position) {
    const char c = compiled[position];
    if (is_divisor_or_argument_start(c) && contains(operand_after(compiled, position), 'X')) {
      return false;
    }
    if (c == '^' && compiled[position + 1] == '-' &&
        contains(base_before(compiled, position), 'X')) {
      return false;
    }
  }
  return true;
}

int expansion_slots(std::string_view compiled) {
  std::string text(compiled);
  int in_use = 0;
  int most = 0;
  for (std::size_t close = next_group_end(text); close != NOT_FOUND; close = next_group_end(text)) {
    std::size_t start = opening_bracket(text, close);
    int slot = ++in_use;
    most = std::max(most, in_use);
    std::size_t after = close + 1;
    if (text[after] == '^')
      after = std::min(text.find_first_not_of("0123456789", after + 1), text.size());
    if (start > 0 && text[start - 1] == '*') {
      const std::size_t star = start - 1;
      start = factor_start(text, star);
      // A product with an earlier group is kept in that group's slot, and the later ones are free.
      const std::size_t mark = text.find(SLOT_MARK, start);
      if (mark < star) slot = in_use = text[mark + 1] - '0';
    }
    const std::size_t end = after < text.size() ? factor_end(text, after) : after;
    text.replace(start, end - start, {SLOT_MARK, static_cast<char>('0' + slot)});
  }
  return std::max(most, in_use + 1);
}

}  // namespace orvalto::rational
