/*
 * Tests rank, null space, solutions and determinant on matrices whose answers are known
 * beforehand. The random test multiplies two factors to fix the rank and scales the result, so
 * that its tolerances must grow and shrink with the entries; the others use small matrices that
 * can be checked by hand.
 */
#include "engine/numeric/elimination.h"

#include <gtest/gtest.h>

#include "tests/engine/numeric/numeric_cases.h"

namespace orvalto {
namespace {

using Vector = std::vector<Extended>;

// The product of two factors that each contain the unit matrix, so its rank is known.
RealMatrix matrix_of_rank(Dice& dice, int rows, int columns, int rank) {
  RealMatrix left = dice.matrix(rows, rank, 5);
  RealMatrix right = dice.matrix(rank, columns, 5, 7);
  for (int i = 0; i < rank; ++i) {
    // The unit blocks make the top left corner of the product a unit matrix, so the rank is no
    // smaller, and the inner size keeps it from being larger. The rank must not exceed rows or
    // columns.
    for (int j = 0; j < rank; ++j) left(i, j) = right(i, j) = i == j;
  }
  return left * right;
}

TEST(PivotElimination, FindsRankKernelAndSolutionsAtAnyScale) {
  Dice dice(1);
  for (int trial = 0; trial < 2000; ++trial) {
    const int rows = dice.between(1, 10);
    const int columns = dice.between(1, 10);
    const int rank = dice.between(0, std::min(rows, columns));
    const Extended scale = std::pow(10.0L, dice.between(-15, 15));
    RealMatrix a = matrix_of_rank(dice, rows, columns, rank);
    for (Extended& entry : a.entries()) entry *= scale;
    const Elimination elimination(a);
    ASSERT_EQ(elimination.rank(), rank);

    const auto kernel = elimination.null_space();
    ASSERT_EQ(std::ssize(kernel), columns - rank);
    for (int k = 0; k < columns - rank; ++k) {
      // The column order lists the pivot columns first. Each null vector has a 1 in its own free
      // column.
      EXPECT_EQ(kernel[k][elimination.column_order()[rank + k]], 1);
      EXPECT_LT(largest_difference(a * kernel[k], Vector(rows)), 1e-14 * scale);
    }

    const Extended size = std::pow(10.0L, dice.between(0, 12));
    Vector x(columns);
    for (Extended& value : x) value = dice.between(-999999, 999999) * size / 1e5L;
    Vector b = a * x;
    // Compares the products and not x itself, since with free columns many solutions give the same
    // b.
    EXPECT_LT(largest_difference(a * elimination.solve(b).value(), b), 1e-13 * scale * size);
    // Below full row rank the last row is a combination of the first ones, so shifting its right
    // side alone leaves no solution.
    b.back() += 1e-4 * scale * size;
    EXPECT_EQ(elimination.solve(b).has_value(), rank == rows);
  }
}

TEST(PivotElimination, DeterminantFollowsTheExchanges) {
  EXPECT_NEAR(Elimination(RealMatrix{{1, 2}, {3, 4}}).determinant(), -2, 1e-17);
  // Moving three rows in a circle takes two exchanges and keeps the sign; the single exchange in
  // the next case turns it.
  EXPECT_EQ(Elimination(RealMatrix{{0, 2, 0}, {0, 0, 3}, {1, 0, 0}}).determinant(), 6);
  EXPECT_EQ(Elimination(RealMatrix{{0, 2}, {1, 0}}).determinant(), -2);
  // The rows are proportional, and the rounding left over must be taken for an exact zero.
  EXPECT_EQ(Elimination(RealMatrix{{0.1L, 0.3L}, {0.7L, 2.1L}}).determinant(), 0);
}

TEST(PivotElimination, SolvesComplexSystems) {
  const ComplexNumber i(0, 1);
  const ComplexMatrix a{{1, i}, {2.0L - i, 3}};
  const std::vector<ComplexNumber> x{1.0L + i, -2};
  // By hand: 1 * 3 - i * (2 - i) = 2 - 2i.
  EXPECT_LT(std::abs(Elimination(a).determinant() - (2.0L - 2.0L * i)), 1e-17);
  EXPECT_LT(largest_difference(solve_regular_system(a, a * x).value(), x), 1e-17);
  EXPECT_FALSE(solve_regular_system(ComplexMatrix{{1, i}, {i, -1}}, {1, i}));
}

TEST(PivotElimination, KeepsChosenColumnsFree) {
  const RealMatrix a{{1, 5}, {2, 10}};
  // The 10 is the largest entry, so its column comes first in the order.
  EXPECT_EQ(Elimination(a).column_order(), (std::vector{1, 0}));
  EXPECT_EQ(Elimination(a, {.pivot_columns = 1}).null_space(), (std::vector<Vector>{{-5, 1}}));
  // Only the first column may hold a pivot, and it is zero, so the 5 does not count.
  EXPECT_EQ(Elimination(RealMatrix{{0, 5}}, {.pivot_columns = 1}).rank(), 0);
}

}  // namespace
}  // namespace orvalto
