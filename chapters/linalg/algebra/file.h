// The "alg" file: the digit of the kind, then ten rows that each end in ";".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/linalg/algebra/problem_text.h"

namespace orvalto::linalg::algebra {

inline constexpr std::string_view FILE_EXTENSION = "alg";

std::string encode(const ProblemText& text);

// The rows up to the first empty one; the empty rows of a system or matrix may be missing, and a
// row that the end of the bytes cuts off is left out. Nothing when anything follows the tenth row
// or the rows make no whole problem. The formulas are not looked at.
std::optional<ProblemText> decode(std::string_view bytes);

}  // namespace orvalto::linalg::algebra
