// The "lop" file: the objective, ";" and 1 for Max or 0 for Min; then for the k-th constraint its
// row, ";", the digit of its relation and the sign flag of the k-th variable (0: may be negative).
// The flags of the remaining variables follow at the very end, but only when one of them is 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/linalg/programming/problem.h"

namespace orvalto::linalg::programming {

inline constexpr std::string_view FILE_EXTENSION = "lop";

std::string encode_program(const LinearProgram& program);
// Nothing for a file that is damaged, cut off or beyond the limits.
std::optional<LinearProgram> decode_program(std::string_view bytes);

}  // namespace orvalto::linalg::programming
