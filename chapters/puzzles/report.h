// Puzzles as text. Each text is five lines with their line ends.
#pragma once

#include <string>

#include "chapters/puzzles/construction.h"

namespace orvalto::puzzles {

inline constexpr int PUZZLE_ROWS = 5;

// In letters, which are given out in the order of their first appearance.
std::string letters_text(const Puzzle& puzzle);

std::string numbers_text(const PuzzleNumbers& numbers, const PuzzleOperators& operators);

// The letters, and the numbers beside them.
std::string letters_and_numbers_text(const SolvedPuzzle& solved);

// Opens a page with an example that shows how a puzzle is written.
void show_puzzle_standard();

}  // namespace orvalto::puzzles
