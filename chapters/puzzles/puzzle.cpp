/*
 * Converts numbers into cell codes, and renumbers codes by first appearance.
 */
#include "chapters/puzzles/puzzle.h"

#include <algorithm>

namespace orvalto::puzzles {
namespace {

Code last_digit_code(int number) {
  return number % 10 == 0 ? HIGHEST_CODE : static_cast<Code>(number % 10);
}

NumberCells number_to_cells(int number) {
  // The quotients may keep higher digits, as last_digit_code looks only at the last one: 305 gives
  // 3, 10, 5 and 40 gives blank, 4, 10.
  return {number >= 100 ? last_digit_code(number / 100) : BLANK,
          number >= 10 ? last_digit_code(number / 10) : BLANK, last_digit_code(number)};
}

}  // namespace

PuzzleCells numbers_to_cells(const PuzzleNumbers& numbers) {
  PuzzleCells cells{};
  std::ranges::transform(numbers, cells.begin(), number_to_cells);
  return cells;
}

PuzzleCells in_order_of_appearance(PuzzleCells cells) {
  std::array<Code, HIGHEST_CODE + 1> new_code{};
  Code given = 0;
  for (NumberCells& number : cells) {
    for (Code& code : number) {
      // An entry of 0 means that no new code is given yet. The entry of the blank is never set, so
      // blanks stay blank. The codes 7, 3, 7 become 1, 2, 1.
      if (code != BLANK && new_code[code] == BLANK) new_code[code] = ++given;
      code = new_code[code];
    }
  }
  return cells;
}

}  // namespace orvalto::puzzles
