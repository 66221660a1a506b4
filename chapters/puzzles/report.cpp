/*
 * Lays a puzzle out as a five-line figure, in letters, in numbers or in both side by side. The
 * cells or numbers first become nine texts, which figure joins with the operators into lines.
 * Margin and line ends are added last, by text_of, so that two figures can still be joined line by
 * line before that.
 */
#include "chapters/puzzles/report.h"

#include <algorithm>

#include "kit/screen/screen.h"
#include "platform/number_conversion.h"

namespace orvalto::puzzles {
namespace {

using NumberTexts = std::array<std::string, NUMBER_COUNT>;

// All of one width, so that two figures can stand side by side.
using Figure = std::array<std::string, PUZZLE_ROWS>;

constexpr std::string_view MARGIN = "  ";
constexpr std::string_view FIGURE_GAP = "     ";

std::string column_signs(char first, char second, char third) {
  // Makes 15 characters, as wide as a row of three 3-character numbers and two 3-character
  // separators. The signs stand at the 2nd, 8th and 14th, under the middle of each number.
  return concat(' ', first, "     ", second, "     ", third, ' ');
}

Figure figure(const NumberTexts& texts, const PuzzleOperators& operators) {
  const auto row = [&](int k) {
    const auto [left, right, result] = EQUATIONS[k];
    return concat(texts[left], ' ', operators[k], ' ', texts[right], " = ", texts[result]);
  };
  return {row(0),
          column_signs(operators[FIRST_COLUMN], operators[FIRST_COLUMN + 1],
                       operators[FIRST_COLUMN + 2]),
          row(1), column_signs('=', '=', '='), row(2)};
}

Figure letters_figure(const Puzzle& puzzle) {
  // A constructed puzzle holds digit codes, and without new ones its letters would give the digits
  // away: each 3 would appear as c. The puzzle itself keeps its codes, as this is a copy.
  const PuzzleCells cells = in_order_of_appearance(puzzle.cells);
  NumberTexts texts;
  for (int k = 0; k < NUMBER_COUNT; ++k) {
    for (const Code code : cells[k]) texts[k] += letter_of_code(code);
  }
  return figure(texts, puzzle.operators);
}

Figure numbers_figure(const PuzzleNumbers& numbers, const PuzzleOperators& operators) {
  NumberTexts texts;
  // The width 3 matches the three cells of a number in letters, on which the places of the column
  // signs depend.
  std::ranges::transform(numbers, texts.begin(), [](int n) { return fixed_text(n, 3, 0); });
  return figure(texts, operators);
}

std::string text_of(const Figure& lines) {
  std::string text;
  for (const std::string& line : lines) text += concat(MARGIN, line, '\n');
  return text;
}

}  // namespace

std::string letters_text(const Puzzle& puzzle) {
  return text_of(letters_figure(puzzle));
}

std::string numbers_text(const PuzzleNumbers& numbers, const PuzzleOperators& operators) {
  return text_of(numbers_figure(numbers, operators));
}

std::string letters_and_numbers_text(const SolvedPuzzle& solved) {
  Figure lines = letters_figure(solved.puzzle);
  const Figure numbers = numbers_figure(solved.numbers, solved.puzzle.operators);
  // The margin comes only once, from text_of, so a line has 2 + 15 + 5 + 15 = 37 characters.
  for (int k = 0; k < PUZZLE_ROWS; ++k) lines[k] += concat(FIGURE_GAP, numbers[k]);
  return text_of(lines);
}

void show_puzzle_standard() {
  open_page();
  // This text is not built by figure, so a change of the layout there has to be repeated here by
  // hand.
  write_text(
      "\n"
      " Standard of a number puzzle:\n"
      "\n"
      "  cgb - ahc = fad\n"
      "   /     -     -\n"
      "   he *  ab = ief\n"
      "   =     =     =\n"
      "   af + aeg = aih\n");
}

}  // namespace orvalto::puzzles
