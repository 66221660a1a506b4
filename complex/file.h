// The complex data file: the count of numbers as a digit, "T" (x, y) or "F" (r, Φ) for each, and
// then fields: the two texts of each number, the function (a blank for none) and the propositions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "complex/state.h"

namespace orvalto::zeta {

inline constexpr std::string_view DATA_EXTENSION = "kpl";

std::string encode_complex_data(const ComplexData& data);

// The numbers come without values. Nothing for bytes that are cut off or no such file.
std::optional<ComplexData> decode_complex_data(std::string_view bytes);

}  // namespace orvalto::zeta
