#pragma once

#include <optional>

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

// Explains the rules and takes a puzzle key by key, at the cursor. Nothing after ESC.
std::optional<Puzzle> input_puzzle();

}  // namespace orvalto::puzzles
