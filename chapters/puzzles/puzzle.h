// A cross-figure: nine numbers in three rows, with an equation in every row and every column.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace orvalto::puzzles {

inline constexpr int NUMBER_COUNT = 9;
inline constexpr int EQUATION_COUNT = 6;
inline constexpr int DIGIT_COUNT = 10;

// A cell is blank or holds a code 1..10, and equal codes stand for equal digits. A typed puzzle
// has the codes of its letters (a = 1), a constructed one those of its digits (10 for the digit 0).
// A file does not say which it holds, so a code is never taken for a digit.
using Code = std::uint8_t;
inline constexpr Code BLANK = 0;
inline constexpr Code HIGHEST_CODE = 10;

// Hundreds, tens and units. Blanks come first, and the units cell is never one.
using NumberCells = std::array<Code, 3>;

// Both in reading order.
using PuzzleCells = std::array<NumberCells, NUMBER_COUNT>;
using PuzzleNumbers = std::array<int, NUMBER_COUNT>;

// In the order of EQUATIONS.
using PuzzleOperators = std::array<char, EQUATION_COUNT>;

struct Puzzle {
  PuzzleCells cells{};
  PuzzleOperators operators{};
  bool operator==(const Puzzle&) const = default;
};

// The places, in reading order, of the three numbers of `left op right = result`.
struct Equation {
  int left;
  int right;
  int result;
};

// The three rows, then the three columns.
inline constexpr std::array<Equation, EQUATION_COUNT> EQUATIONS{
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}}};
inline constexpr int FIRST_COLUMN = 3;

inline constexpr std::string_view OPERATOR_SIGNS = "+-*/";

constexpr bool is_operator(char sign) {
  return is_one_of(sign, OPERATOR_SIGNS);
}

constexpr Code code_of_letter(char letter) {
  return letter == ' ' ? BLANK : static_cast<Code>(letter - 'a' + 1);
}
constexpr char letter_of_code(Code code) {
  return code == BLANK ? ' ' : static_cast<char>('a' + code - 1);
}

// The digit codes of numbers 0..999.
PuzzleCells numbers_to_cells(const PuzzleNumbers& numbers);

// The same puzzle with its codes given anew, from 1, in the order in which they first appear.
PuzzleCells in_order_of_appearance(PuzzleCells cells);

}  // namespace orvalto::puzzles
