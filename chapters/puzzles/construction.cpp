#include "chapters/puzzles/construction.h"

#include <optional>
#include <string_view>

#include "platform/random.h"

namespace orvalto::puzzles {
namespace {

constexpr int SMALLEST_START = 2;
constexpr int PRODUCT_LIMIT = 998;

// The first two rows are drawn; the third follows from them.
constexpr int DRAWN_ROWS = 2;
constexpr int DRAWN_NUMBERS = 3 * DRAWN_ROWS;
constexpr int LAST_ROW = 2;

PuzzleOperators draw_operators() {
  PuzzleOperators operators{};
  for (int k = 0; k < EQUATION_COUNT; ++k) {
    const std::string_view signs = k < DRAWN_ROWS ? OPERATOR_SIGNS : "+-";
    operators[k] = signs[random_below(static_cast<int>(signs.size()))];
  }
  return operators;
}

void shrink_factors(int& a, int& b) {
  do {
    int& factor = random_below(2) == 0 ? a : b;
    factor = round_to_int(factor / 2.0L);
  } while (a * b > PRODUCT_LIMIT);
}

// A difference or a quotient is built backwards, as a sum or a product, so that it comes out even.
bool construct_drawn_row(int& left, int& right, int& result, char op) {
  if (op == '-') return construct_equation(right, result, left, '+');
  if (op == '/') return construct_equation(right, result, left, '*');
  return construct_equation(left, right, result, op);
}

std::optional<SolvedPuzzle> draw_puzzle() {
  const PuzzleOperators operators = draw_operators();
  PuzzleNumbers numbers{};
  for (int k = 0; k < DRAWN_NUMBERS; ++k) {
    numbers[k] = SMALLEST_START + random_below(PUZZLE_NUMBER_LIMIT - SMALLEST_START + 1);
  }
  const auto build = [&](int equation, auto construct) {
    const auto [left, right, result] = EQUATIONS[equation];
    return construct(numbers[left], numbers[right], numbers[result], operators[equation]);
  };
  for (int row = 0; row < DRAWN_ROWS; ++row) {
    if (!build(row, construct_drawn_row)) return std::nullopt;
  }
  for (int column = FIRST_COLUMN; column < EQUATION_COUNT; ++column) {
    if (!build(column, construct_equation)) return std::nullopt;
  }
  // The last row and the last column must agree on the corner that they share.
  const int corner = numbers.back();
  if (!build(LAST_ROW, construct_equation) || numbers.back() != corner) return std::nullopt;
  return SolvedPuzzle{{numbers_to_cells(numbers), operators}, numbers};
}

}  // namespace

bool construct_equation(int& a, int& b, int& c, char op) {
  if (op == '*') {
    shrink_factors(a, b);
    c = a * b;
  } else {
    c = op == '+' ? a + b : a - b;
  }
  return c > 0 && c <= PUZZLE_NUMBER_LIMIT;
}

SolvedPuzzle construct_puzzle() {
  seed_random_from_clock();
  for (;;) {
    if (const auto drawn = draw_puzzle()) return *drawn;
  }
}

}  // namespace orvalto::puzzles
