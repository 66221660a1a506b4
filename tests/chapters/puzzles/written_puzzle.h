#pragma once

#include <string_view>

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

// The nine numbers, three characters each and a comma between them, and the six operators.
inline Puzzle written_puzzle(std::string_view numbers, std::string_view operators) {
  Puzzle puzzle;
  for (int k = 0; k < NUMBER_COUNT; ++k) {
    for (int place = 0; place < 3; ++place) {
      puzzle.cells[k][place] = code_of_letter(numbers.at(4 * k + place));
    }
  }
  operators.copy(puzzle.operators.data(), EQUATION_COUNT);
  return puzzle;
}

}  // namespace orvalto::puzzles
