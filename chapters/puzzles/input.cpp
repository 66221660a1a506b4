/*
 * Reads a puzzle in the order in which its figure is drawn: first row, column operators, second
 * row, third row. Each step fills its part of one Puzzle and echoes the accepted keys, so the
 * figure grows on the screen. ESC makes a step return false, and that passes up until input_puzzle
 * drops the half-filled puzzle.
 */
#include "chapters/puzzles/input.h"

#include "kit/screen/screen.h"

namespace orvalto::puzzles {
namespace {

constexpr std::string_view INSTRUCTIONS =
    "\n"
    " References:\n"
    " - Each letter substitutes one and only one numeral.\n"
    " - Use only the letters a,b,c,..,j (capital letters are allowed also)!\n"
    " - Letter a must substitute the first digit of a number!\n"
    " - Use the SPACE key, if a number has only 1 or 2 digits!\n"
    " - In all other cases do not use SPACE or ENTER!\n"
    "\n"
    " Now write the letters and operation symbols!\n"
    " (Invalid signs are not accepted!  ESC = break off)\n"
    "\n";

constexpr std::string_view LETTERS = "abcdefghij";
constexpr std::string_view LETTERS_OR_BLANK = "abcdefghij ";

// Like all the steps below it gives false after ESC. Waits for one of the keys, in either case,
// and shows it in lower case.
bool input_key(std::string_view accepted, char& key) {
  // A key that is not accepted is not shown; the loop waits for the next. ESC is in none of the
  // accepted lists, so it needs its own test inside the loop.
  do {
    key = lower_case_letter(read_key_code());
    if (key == Key::Escape) return false;
  } while (!is_one_of(key, accepted));
  write_text(key);
  return true;
}

// Three keys, at least one of them a letter. Wherever the blanks are typed, they go to the front.
bool input_number(NumberCells& number) {
  number = {};
  for (std::size_t place = 1; place <= number.size(); ++place) {
    // The last cell is still blank only if no letter has come yet, so after two blanks the third
    // key must be a letter.
    const bool needs_letter = place == number.size() && number.back() == BLANK;
    char key = 0;
    if (!input_key(needs_letter ? LETTERS : LETTERS_OR_BLANK, key)) return false;
    // Each letter pushes the earlier ones one place forward, a blank pushes nothing: a, blank, b
    // gives 0, 0, 1 and then 0, 1, 2.
    if (key != ' ') number = {number[1], number[2], code_of_letter(key)};
  }
  return true;
}

bool input_row(Puzzle& puzzle, int row) {
  const auto [left, right, result] = EQUATIONS[row];
  write_in(Colour::Red, concat(' ', row + 1, ".LINE:     "));
  if (!input_number(puzzle.cells[left])) return false;
  write_text(' ');
  if (!input_key(OPERATOR_SIGNS, puzzle.operators[row])) return false;
  write_text(' ');
  if (!input_number(puzzle.cells[right])) return false;
  write_text(" = ");
  if (!input_number(puzzle.cells[result])) return false;
  write_line();
  return true;
}

bool input_column_operators(Puzzle& puzzle) {
  // These 15 characters, and five blanks after each sign, put the signs under the units cells of
  // the row above.
  write_in(Colour::Red, " Operations:   ");
  for (int column = FIRST_COLUMN; column < EQUATION_COUNT; ++column) {
    if (!input_key(OPERATOR_SIGNS, puzzle.operators[column])) return false;
    write_text("     ");
  }
  write_line();
  return true;
}

}  // namespace

std::optional<Puzzle> input_puzzle() {
  write_text(INSTRUCTIONS);
  Puzzle puzzle;
  if (!input_row(puzzle, 0) || !input_column_operators(puzzle) || !input_row(puzzle, 1)) {
    return std::nullopt;
  }
  write_line("               =     =     =");
  if (!input_row(puzzle, 2)) return std::nullopt;
  return puzzle;
}

}  // namespace orvalto::puzzles
