// The function file, which the chapters on real and on rational functions share: the texts y1, y
// and x(t), then up to five propositions, each ended by ";".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace orvalto {

inline constexpr std::string_view FUNCTION_FILE_EXTENSION = "fkt";
inline constexpr std::size_t MAX_PROPOSITIONS = 5;

// All of them as typed.
struct FunctionTexts {
  std::string y1_text;  // the auxiliary function
  std::string y_text;
  std::string x_text;  // empty unless the function is a curve x(t), y(t)
  std::array<std::string, MAX_PROPOSITIONS> propositions;

  bool operator==(const FunctionTexts&) const = default;
};

// The propositions are written up to the first empty one.
std::string encode_function_file(const FunctionTexts& texts);

// The short form for a rational function: "x" in the place of y1, then the function.
std::string encode_rational_function_file(std::string_view function_text);

// Stores the fields that the file holds; the other texts stay as they are. Fields beyond the last
// proposition are ignored. False at a field that is too long, with those before it stored.
bool decode_function_file(std::string_view bytes, FunctionTexts& texts);

}  // namespace orvalto
