// The puzzle file: the 27 cell codes in reading order, then the six operators, a byte each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

inline constexpr std::string_view PUZZLE_EXTENSION = "zah";

std::string encode(const Puzzle& puzzle);

// Nothing for a file that is too short or holds an unknown code or operator. Whatever follows the
// operators is ignored.
std::optional<Puzzle> decode(std::string_view bytes);

}  // namespace orvalto::puzzles
