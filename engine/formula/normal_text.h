// The compiler's first half: one spelling for a typed text, and the checks that need no grammar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvalto {

enum class SyntaxError : std::uint8_t {
  None,
  General,
  Brackets,
  TooManyBrackets,
  BracketsAndTooMany,
  ExponentForm,
  NumberTooLong,
  WrongVariable,
  Comparison,
  Power,
};

// Length, bracket counts and neighbouring operators of the text as typed.
SyntaxError check_typed_text(std::string_view typed);

// Capitals without blanks, "." for ",", 'O' for π, o(2) for √2, and a code for each function name.
std::string normal_text(std::string_view typed);

// Misplaced letters, the limits of numbers, and variables that are not among `letters`.
SyntaxError check_normal_text(std::string_view text, std::string_view letters);

}  // namespace orvalto
