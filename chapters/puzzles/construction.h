#pragma once

#include "chapters/puzzles/puzzle.h"

namespace orvalto::puzzles {

inline constexpr int PUZZLE_NUMBER_LIMIT = 999;

// A puzzle together with numbers that are known to solve it.
struct SolvedPuzzle {
  Puzzle puzzle;
  PuzzleNumbers numbers{};
};

// Sets c to `a op b` for '+', '-' or '*', for a product after halving the factors at random until
// it is small enough. False when c is not 1..PUZZLE_NUMBER_LIMIT; that includes a factor halved to
// 0, which a quotient would divide by.
bool construct_equation(int& a, int& b, int& c, char op);

// A random puzzle of numbers 1..PUZZLE_NUMBER_LIMIT. Only its first two rows multiply or divide.
SolvedPuzzle construct_puzzle();

}  // namespace orvalto::puzzles
