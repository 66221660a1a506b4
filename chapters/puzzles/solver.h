#pragma once

#include <functional>

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

// Is given each solution as it is found; false breaks the search off.
using SolutionHandler = std::function<bool(const PuzzleNumbers&)>;

// Tries all ways to give the letters different digits, the letter of the highest code changing
// fastest. The letter of the lowest code counts up from 1, since the rules of the input make "a"
// the first digit of a number; every other letter may be 0 wherever it stands.
// False when ESC or the handler broke the search off.
bool search_solutions(const Puzzle& puzzle, const SolutionHandler& on_solution);

}  // namespace orvalto::puzzles
