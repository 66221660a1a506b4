#include "chapters/puzzles/solver.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "kit/screen/keys.h"

namespace orvalto::puzzles {
namespace {

// Bit d stands for the digit d.
using DigitSet = unsigned;
constexpr DigitSet ALL_DIGITS = (1U << DIGIT_COUNT) - 1;
constexpr DigitSet ONLY_ZERO = 1;

constexpr Code FIRST_LETTER = 1;

// The letters in the units cells of one equation.
struct UnitsCheck {
  Code left;
  Code right;
  Code result;
  char op;
};

bool units_digits_agree(int u1, int u2, int u3, char op) {
  switch (op) {
    case '+': return (u1 + u2) % 10 == u3;
    case '-': return (u2 + u3) % 10 == u1;
    case '*': return u1 * u2 % 10 == u3;
    default: return u2 * u3 % 10 == u1;
  }
}

bool equation_holds(int a, int b, int c, char op) {
  switch (op) {
    case '+': return a + b == c;
    case '-': return a - b == c;
    case '*': return a * b == c;
    default: return b != 0 && a == b * c;
  }
}

// Renumbers the codes to 1..n in the order of their values, and returns n.
int prepare_letters(PuzzleCells& cells) {
  std::array<bool, HIGHEST_CODE + 1> occurs{};
  for (const NumberCells& number : cells) {
    for (const Code code : number) occurs[code] = true;
  }
  std::array<Code, HIGHEST_CODE + 1> letter{};
  Code count = 0;
  for (Code code = 1; code <= HIGHEST_CODE; ++code) {
    if (occurs[code]) letter[code] = ++count;
  }
  for (NumberCells& number : cells) {
    for (Code& code : number) code = letter[code];
  }
  return count;
}

// Gives the letters their digits one after the other, and drops a branch as soon as the units
// digits of an equation disagree.
class Search {
 public:
  Search(const Puzzle& puzzle, const SolutionHandler& on_solution)
      : puzzle_(puzzle), letter_count_(prepare_letters(puzzle_.cells)), on_solution_(on_solution) {
    const auto units = [this](int place) { return puzzle_.cells[place].back(); };
    for (int k = 0; k < EQUATION_COUNT; ++k) {
      const auto [left, right, result] = EQUATIONS[k];
      const UnitsCheck check{units(left), units(right), units(result), puzzle_.operators[k]};
      units_checks_[std::max({check.left, check.right, check.result})].push_back(check);
    }
  }

  bool run() { return try_digits(FIRST_LETTER, ALL_DIGITS & ~ONLY_ZERO, ALL_DIGITS); }

 private:
  // Goes through the candidates for this letter and all that follows from each; false when the
  // search is broken off.
  bool try_digits(int letter, DigitSet candidates, DigitSet unused) {
    if (escape_pressed()) return false;
    for (; candidates != 0; candidates &= candidates - 1) {
      const int digit = std::countr_zero(candidates);
      letter_digits_[letter] = digit;
      if (!partial_units_test(letter)) continue;
      const DigitSet rest = unused & ~(1U << digit);
      const bool go_on = letter < letter_count_ ? try_digits(letter + 1, rest, rest)
                                                : !full_equation_test() || on_solution_(numbers());
      if (!go_on) return false;
    }
    return true;
  }

  bool partial_units_test(int letter) const {
    for (const UnitsCheck& check : units_checks_[letter]) {
      if (!units_digits_agree(letter_digits_[check.left], letter_digits_[check.right],
                              letter_digits_[check.result], check.op)) {
        return false;
      }
    }
    return true;
  }

  bool full_equation_test() const {
    for (int k = 0; k < EQUATION_COUNT; ++k) {
      const auto [left, right, result] = EQUATIONS[k];
      if (!equation_holds(cell_number_value(left), cell_number_value(right),
                          cell_number_value(result), puzzle_.operators[k])) {
        return false;
      }
    }
    return true;
  }

  int cell_number_value(int place) const {
    const auto [hundreds, tens, units] = puzzle_.cells[place];
    return 100 * letter_digits_[hundreds] + 10 * letter_digits_[tens] + letter_digits_[units];
  }

  PuzzleNumbers numbers() const {
    PuzzleNumbers values{};
    for (int place = 0; place < NUMBER_COUNT; ++place) values[place] = cell_number_value(place);
    return values;
  }

  Puzzle puzzle_;
  int letter_count_;
  const SolutionHandler& on_solution_;
  // By letter; a blank counts 0.
  std::array<int, HIGHEST_CODE + 1> letter_digits_{};
  // By letter: the checks that become possible once it has its digit.
  std::array<std::vector<UnitsCheck>, HIGHEST_CODE + 1> units_checks_;
};

}  // namespace

bool search_solutions(const Puzzle& puzzle, const SolutionHandler& on_solution) {
  return Search(puzzle, on_solution).run();
}

}  // namespace orvalto::puzzles
