// Finding the parts of a formula text, typed or compiled. Positions count from 0, and a search
// that finds nothing gives NOT_FOUND.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

inline constexpr std::size_t NOT_FOUND = std::string_view::npos;

// The ")" that closes the "(" at `open`, and the "(" that the ")" at `close` closes.
std::size_t closing_bracket(std::string_view text, std::size_t open);
std::size_t opening_bracket(std::string_view text, std::size_t close);

// Every bracket has its partner.
bool brackets_balanced(std::string_view text);

// The text without the bracket pairs that enclose all of it: "((x+1))" gives "x+1"; "(a)*(b)"
// stays.
std::string_view without_outer_brackets(std::string_view text);

// Whether a "+" or "-" stands here that begins a term: not the one of 1E-3 or x^-2, nor one behind
// "*" or "/".
bool is_term_sign(std::string_view text, std::size_t position);

// The first of `characters` from `from` on that is outside all brackets opened since `from`. Of "+"
// and "-" only term signs count. The search ends at a ")" that closes an earlier bracket, which is
// found if it is among the characters.
std::size_t find_top_level(std::string_view text, std::string_view characters,
                           std::size_t from = 0);

// Whether it has more than one term; a leading sign does not make a sum.
bool is_sum(std::string_view text);

// The terms of a sum, each with its sign if it has one: "x^-2-1E-3*(x+1)" gives "x^-2" and
// "-1E-3*(x+1)".
std::vector<std::string_view> split_terms(std::string_view text);

// The two sides of an equation as one formula that is 0 where they agree: "x^2" and "x-1" give
// "x^2-x+1". It adds no brackets, and a right side "0" adds nothing. An empty side gives a text
// that does not compile.
std::string left_minus_right(std::string_view left, std::string_view right);

}  // namespace orvalto
