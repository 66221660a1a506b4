/*
 * Tests the construction, the solver and the printed text of number puzzles. The solver is
 * measured against permutation_search, a slow search that tries each arrangement of digits and
 * checks it with solves. Solutions are compared as whole lists, so their order counts as well as
 * their content.
 */
#include "chapters/puzzles/solver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <vector>

#include "chapters/puzzles/construction.h"
#include "chapters/puzzles/report.h"
#include "platform/display.h"
#include "platform/input.h"
#include "tests/chapters/puzzles/written_puzzle.h"

namespace orvalto::puzzles {
namespace {

using Solutions = std::vector<PuzzleNumbers>;

// Works in double so that 1 / 2 is 0.5 and never equals a whole c. Division by 0 gives -1, which
// no puzzle number equals.
bool is_true(double a, char op, double b, double c) {
  return (op == '+' ? a + b : op == '-' ? a - b : op == '*' ? a * b : b != 0 ? a / b : -1) == c;
}

// Numbers lie row by row: equation k across uses 3k, 3k+1, 3k+2 with operator k, and equation k
// down uses k, 3+k, 6+k with operator 3+k.
bool solves(const PuzzleNumbers& n, const PuzzleOperators& op) {
  for (int k = 0; k < 3; ++k) {
    if (!is_true(n[3 * k], op[k], n[3 * k + 1], n[3 * k + 2])) return false;
    if (!is_true(n[k], op[3 + k], n[3 + k], n[6 + k])) return false;
  }
  return true;
}

// Every arrangement of the digits over the puzzle's codes, in rising order, with no pruning.
Solutions permutation_search(const Puzzle& puzzle) {
  std::set<Code> used;
  for (const NumberCells& number : puzzle.cells) used.insert(number.begin(), number.end());
  used.erase(BLANK);
  const std::vector<Code> codes(used.begin(), used.end());
  // The lowest arrangement whose first digit is not 0. Starting here leaves out those that give 0
  // to the lowest code.
  std::array<int, 10> digits{1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
  Solutions found;
  do {
    // BLANK was erased from the codes, so its entry stays 0 and a blank cell counts as the digit
    // 0, in front or in a gap.
    int digit_of[11] = {};
    for (std::size_t k = 0; k < codes.size(); ++k) digit_of[codes[k]] = digits[k];
    PuzzleNumbers numbers{};
    for (int k = 0; k < NUMBER_COUNT; ++k) {
      for (const Code code : puzzle.cells[k]) numbers[k] = 10 * numbers[k] + digit_of[code];
    }
    if (solves(numbers, puzzle.operators)) found.push_back(numbers);
    // Only the first codes.size() digits matter. Turning the rising rest into a falling one makes
    // next_permutation change the front at once: with one code, 1|0 2 3... is followed by 2|0 1
    // 3..., not by another order of the rest.
    std::reverse(digits.begin() + codes.size(), digits.end());
  } while (std::ranges::next_permutation(digits).found);
  return found;
}

Solutions solutions_of(const Puzzle& puzzle) {
  Solutions found;
  // Returning true asks for the next solution; the search itself must then answer true for having
  // run to its end.
  EXPECT_TRUE(search_solutions(puzzle, [&](const PuzzleNumbers& numbers) {
    found.push_back(numbers);
    return true;
  }));
  return found;
}

TEST(PuzzleConstruction, GivesTrueEquationsOfPositiveNumbers) {
  std::set<char> first_operators;
  for (int draw = 0; draw < 3000; ++draw) {
    const SolvedPuzzle solved = construct_puzzle();
    const auto [least, greatest] = std::ranges::minmax(solved.numbers);
    ASSERT_TRUE(least >= 1 && greatest <= 999 && solves(solved.numbers, solved.puzzle.operators))
        << letters_and_numbers_text(solved);
    first_operators.insert(solved.puzzle.operators[0]);
  }
  EXPECT_EQ(first_operators.size(), 4U);
}

// Too rare to be met among whole puzzles: one factor must stay 999 while the other comes down to 1.
TEST(PuzzleConstruction, RefusesAFactorHalvedToZero) {
  int refused = 0;
  for (int draw = 0; draw < 100; ++draw) {
    // Set anew for each draw, because construct_equation changes its arguments.
    int a = 2;
    int b = 999;
    int c = 0;
    const bool accepted = construct_equation(a, b, c, '*');
    EXPECT_EQ(accepted, a != 0);
    refused += accepted ? 0 : 1;
  }
  // The draws are random; at least one must be refused, or the check above would have seen only
  // accepted factors.
  EXPECT_GT(refused, 0);
}

TEST(PuzzleSolver, FindsWhatAPermutationSearchFindsForConstructedPuzzles) {
  for (int draw = 0; draw < 10; ++draw) {
    const SolvedPuzzle solved = construct_puzzle();
    SCOPED_TRACE(letters_and_numbers_text(solved));
    const Solutions found = solutions_of(solved.puzzle);
    EXPECT_THAT(found, testing::Contains(solved.numbers));
    EXPECT_EQ(found, permutation_search(solved.puzzle));
  }
}

TEST(PuzzleSolver, FindsWhatAPermutationSearchFindsForOddPuzzles) {
  const struct {
    const char* why;
    const char* numbers;
    const char* operators;
    bool solvable;
  } cases[] = {
      {"one letter", "  a,  a,  a,  a,  a,  a,  a,  a,  a", "*/*/*/", true},
      {"the first letter is never 0", "  a,  a,  a,  a,  a,  a,  a,  a,  a", "++++++", false},
      {"gaps, many solutions", "  b,  e,  j,  e,  g,  e,  j,  e,  h", "++++++", true},
      {"a leading 0", " ba,  a,  c,  b,  b,  b,  a,  a,  c", "++++++", true},
      {"only 0 / 0 fails", "  a,  b,  a,  a,  b,  a,  b,  b,  b", "++/---", false},
      {"1 / 2 is not 0", "  a,  c,  b,  b,  b,  b,  a,  c,  b", "/+/+++", false},
  };
  // The expected solvability is checked apart from the permutation search, so two empty lists
  // cannot agree unnoticed.
  for (const auto& [why, numbers, operators, solvable] : cases) {
    const Puzzle puzzle = written_puzzle(numbers, operators);
    const Solutions found = solutions_of(puzzle);
    EXPECT_EQ(!found.empty(), solvable) << why;
    EXPECT_EQ(found, permutation_search(puzzle)) << why;
  }
}

TEST(PuzzleSolver, StopsAtAnEscapePressedOnTheWay) {
  // Has many solutions, for instance 1 + 2 = 3, 2 + 0 = 2, 3 + 2 = 5, so a count of 1 proves that
  // the search stopped early.
  const Puzzle puzzle = written_puzzle("  a,  b,  c,  b,  d,  b,  c,  b,  e", "++++++");
  int found = 0;
  EXPECT_FALSE(search_solutions(puzzle, [&](const PuzzleNumbers&) {
    // The callback still returns true, so only the key waiting in the queue can end the search.
    if (++found == 1) display().keys.push({RAW_ESCAPE});
    return true;
  }));
  EXPECT_EQ(found, 1);
}

TEST(PuzzleText, LettersFollowTheFirstAppearanceOfTheDigits) {
  // Read row by row, 3, 7, 2 become a, b, c and 1, 0, 5 become d, e, f; 477 then adds only g,
  // giving gbb.
  const PuzzleNumbers numbers{372, 105, 477, 50, 7, 43, 422, 98, 520};
  EXPECT_EQ(letters_and_numbers_text(
                {{numbers_to_cells(numbers), {'+', '-', '+', '+', '-', '+'}}, numbers}),
            "  abc + def = gbb     372 + 105 = 477\n"
            "   +     -     +       +     -     + \n"
            "   fe -   b =  ga      50 -   7 =  43\n"
            "   =     =     =       =     =     = \n"
            "  gcc +  hi = fce     422 +  98 = 520\n");
}

}  // namespace
}  // namespace orvalto::puzzles
