// The bytes of the chapter's files: "rgr" and "meh" for a function, "rau" for a space curve.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvalto::manyvar {

// The count as one digit, ";" and the text.
struct FunctionFile {
  int unknowns = 0;
  std::string text;
};
std::string encode_function(const FunctionFile& file);
// Nothing when the count is not 1 to 8, or the text cannot be a typed one.
std::optional<FunctionFile> decode_function(std::string_view bytes);

// x(t), y(t) and z(t), each ended by ";".
using CurveTexts = std::array<std::string, 3>;
std::string encode_curve(const CurveTexts& texts);
// Nothing when one of the three is missing or cannot be a typed text. Further fields are ignored.
std::optional<CurveTexts> decode_curve(std::string_view bytes);

}  // namespace orvalto::manyvar
