/*
 * Scans formula text while counting bracket depth. The forward searches, the splitting into terms
 * and the joining of two sides all rest on find_top_level, which asks is_term_sign about a plus or
 * minus it meets at depth 0. Terms and stripped texts are views into the caller's characters,
 * which must outlive them.
 */
#include "engine/formula/formula_text.h"

#include "platform/text.h"

namespace orvalto {
namespace {

int depth_change(char c) {
  return c == '(' ? 1 : c == ')' ? -1 : 0;
}

bool is_number_character(char c) {
  return is_digit(c) || c == '.' || c == ',';
}

}  // namespace

std::size_t closing_bracket(std::string_view text, std::size_t open) {
  return open < text.size() ? find_top_level(text, ")", open + 1) : NOT_FOUND;
}

std::size_t opening_bracket(std::string_view text, std::size_t close) {
  if (close >= text.size()) return NOT_FOUND;
  // The -1 stands for the bracket at `close`, which the loop skips: in "(a(b))" from 5, depth goes
  // to -2, -1, then 0 at position 0.
  int depth = -1;
  for (std::size_t i = close; i-- > 0;) {
    depth += depth_change(text[i]);
    if (depth == 0) return i;
  }
  return NOT_FOUND;
}

bool brackets_balanced(std::string_view text) {
  int depth = 0;
  for (const char c : text) {
    depth += depth_change(c);
    // Without this, ")(" would pass, since its depth also ends at 0.
    if (depth < 0) return false;
  }
  return depth == 0;
}

std::string_view without_outer_brackets(std::string_view text) {
  while (text.starts_with('(') && closing_bracket(text, 0) == text.size() - 1) {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

bool is_term_sign(std::string_view text, std::size_t position) {
  if (position >= text.size() || !is_one_of(text[position], "+-")) return false;
  // The compiler ignores blanks, so they must not hide what the sign follows.
  std::string_view before = trimmed(text.substr(0, position));
  if (before.empty()) return true;
  if (is_one_of(before.back(), "^*/")) return false;
  // In "1E-3" a digit precedes the E, so the minus belongs to the exponent.
  if (upper_case_letter(before.back()) != 'E') return true;
  before = trimmed(before.substr(0, before.size() - 1));
  return before.empty() || !is_number_character(before.back());
}

std::size_t find_top_level(std::string_view text, std::string_view characters, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < text.size() && depth >= 0; ++i) {
    const char c = text[i];
    // Tested before the depth changes, so closing_bracket can find its ")" at depth 0.
    if (depth == 0 && is_one_of(c, characters) && (!is_one_of(c, "+-") || is_term_sign(text, i))) {
      return i;
    }
    depth += depth_change(c);
  }
  return NOT_FOUND;
}

bool is_sum(std::string_view text) {
  text = trimmed(text);
  return find_top_level(text, "+-", is_term_sign(text, 0) ? 1 : 0) != NOT_FOUND;
}

std::vector<std::string_view> split_terms(std::string_view text) {
  std::vector<std::string_view> terms;
  for (text = trimmed(text); !text.empty(); text.remove_prefix(terms.back().size())) {
    const std::size_t behind_sign = is_term_sign(text, 0) ? 1 : 0;
    // Searching behind the sign keeps each term non-empty, so the loop advances; NOT_FOUND takes
    // the whole rest.
    terms.push_back(text.substr(0, find_top_level(text, "+-", behind_sign)));
  }
  return terms;
}

std::string left_minus_right(std::string_view left, std::string_view right) {
  if (trimmed(left).empty() || trimmed(right).empty()) return concat(left, right, '-');
  std::string difference(left);
  if (trimmed(right) == "0") return difference;
  for (std::string_view term : split_terms(right)) {
    // Each term's sign is flipped: a right side "-x+1" appends "+x", then "-1".
    difference += term.starts_with('-') ? '+' : '-';
    if (is_term_sign(term, 0)) term.remove_prefix(1);
    difference += term;
  }
  return difference;
}

}  // namespace orvalto
