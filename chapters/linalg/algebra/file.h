// The "alg" file: the digit of the kind, then ten rows that each end in ";".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/linalg/algebra/problem_text.h"

namespace orvalto::linalg::algebra {

inline constexpr std::string_view FILE_EXTENSION = "alg";

std::string encode(const ProblemText& text);

// The rows up to the first empty one; the empty rows of a system or matrix may be missing. Nothing
// when the bytes end within a row or hold no whole problem. The formulas are not looked at.
std::optional<ProblemText> decode(std::string_view bytes);

}  // namespace orvalto::linalg::algebra
