// The function as the user types it, sees it and saves it.
#pragma once

#include <string>
#include <string_view>

namespace orvalto::rational {

struct TypedFunction {
  std::string numerator;
  std::string denominator;

  bool numerator_alone() const { return denominator.empty(); }
  bool operator==(const TypedFunction&) const = default;
};

// Drops blanks, trailing zeros of decimals, factors 1 and needless signs and brackets. The text
// must compile; it still does afterwards, and has the same value.
void tidy_expression_text(std::string& text);

// In brackets when it has one of "*+-/" outside its own brackets.
std::string as_side(std::string_view text);

// numerator/denominator, or the numerator alone.
std::string function_text(const TypedFunction& typed);

// Whether the function text leaves room in a field of the function file.
bool fits_function_text(const TypedFunction& typed);

// The two sides of a text that is one quotient. Any other text, like x+1/2, is a numerator alone.
TypedFunction split_function_text(std::string_view text);

// Takes the function from a function file; `typed` stays when the file has none. False at a field
// that is too long.
bool decode_rational_function(std::string_view bytes, TypedFunction& typed);

}  // namespace orvalto::rational
