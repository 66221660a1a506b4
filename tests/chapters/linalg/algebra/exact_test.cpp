// Typed matrices that are singular, nearly singular or nearly defective, against integer arithmetic
// that never rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "chapters/linalg/algebra/evaluation.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/text/number_text.h"
#include "platform/text.h"
#include "tests/chapters/linalg/big_integer.h"

namespace orvalto::linalg::algebra {
namespace {

using Integers = std::vector<BigInteger>;
using IntegerRows = std::vector<Integers>;

// Every entry is a decimal with at most three places, perhaps moved by 1E-m; times 10^12 it is an
// integer.
constexpr int SCALE_DIGITS = 12;

BigInteger power_of_ten(int exponent) {
  BigInteger power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

Extended ratio(const BigInteger& numerator, const BigInteger& denominator) {
  // Both may be far beyond a double; an Extended holds them.
  return numerator.value() / denominator.value();
}

// Fraction-free Gauss-Jordan elimination, column by column from the left: every entry stays a
// minor of the matrix, so each division is exact, and the pivot rows end with equal pivots. Only
// the first `pivot_columns` columns may give a pivot.
struct Reduced {
  IntegerRows rows;
  std::vector<int> pivots;  // the pivot column of row i
  BigInteger divisor = 1;   // what every pivot entry equals at the end
  int sign = 1;             // of the row exchanges
};

Reduced reduce(IntegerRows rows, int pivot_columns) {
  Reduced result;
  BigInteger previous = 1;
  std::size_t step = 0;
  for (int j = 0; j < pivot_columns && step < rows.size(); ++j) {
    std::size_t found = step;
    while (found < rows.size() && rows[found][j].sign() == 0) ++found;
    if (found == rows.size()) continue;
    if (found != step) {
      std::swap(rows[found], rows[step]);
      result.sign = -result.sign;
    }
    const BigInteger pivot = rows[step][j];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (i == step) continue;
      const BigInteger factor = rows[i][j];
      for (std::size_t k = 0; k < rows[i].size(); ++k) {
        rows[i][k] = (pivot * rows[i][k] - factor * rows[step][k]) / previous;
      }
    }
    previous = pivot;
    result.pivots.push_back(j);
    ++step;
  }
  result.divisor = previous;
  result.rows = std::move(rows);
  return result;
}

int rank_of(const IntegerRows& rows) {
  return rows.empty() ? 0 : static_cast<int>(reduce(rows, rows.front().size()).pivots.size());
}

// A problem as typed, and the same times 10^12.
struct Problem {
  ProblemText text;
  IntegerRows scaled;
};

class ExactAlgebra : public testing::Test {
 protected:
  int between(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }

  // A decimal in thousandths.
  std::int64_t entry() {
    const int kind = between(0, 2);
    if (kind == 0) return 1000 * between(-9, 9);
    return between(-9999, 9999) * (kind == 1 ? 10 : 1);
  }

  // Some rows are integer combinations of others, and one of them may be moved by 1E-7 to 1E-12.
  Problem random_problem(ProblemKind kind, int rows, int columns) {
    std::vector<std::vector<std::int64_t>> thousandths(rows, std::vector<std::int64_t>(columns));
    const int independent = between(0, 2) == 0 ? rows : between(1, rows - 1);
    for (int i = 0; i < rows; ++i) {
      if (i < independent) {
        for (std::int64_t& value : thousandths[i]) value = entry();
        continue;
      }
      for (int k = 0; k < independent; ++k) {
        const int factor = between(-2, 2);
        for (int j = 0; j < columns; ++j) thousandths[i][j] += factor * thousandths[k][j];
      }
    }
    const bool moved = independent < rows && between(0, 1) == 0;
    const int moved_row = rows - 1;
    const int moved_column = between(0, columns - 1);
    const int moved_digits = between(7, SCALE_DIGITS);
    const int moved_sign = between(0, 1) == 0 ? 1 : -1;

    Problem problem{{kind}, {}};
    for (int i = 0; i < rows; ++i) {
      std::string& line = problem.text.rows.emplace_back();
      Integers& scaled = problem.scaled.emplace_back();
      for (int j = 0; j < columns; ++j) {
        const std::int64_t value = thousandths[i][j];
        std::string text = concat(value < 0 ? "-" : "", std::abs(value) / 1000);
        if (value % 1000 != 0) text += concat('.', std::abs(value) % 1000 + 1000).erase(1, 1);
        BigInteger exact = BigInteger(value) * power_of_ten(SCALE_DIGITS - 3);
        if (moved && i == moved_row && j == moved_column) {
          text += concat(moved_sign > 0 ? "+" : "-", "1E-", moved_digits);
          exact += BigInteger(moved_sign) * power_of_ten(SCALE_DIGITS - moved_digits);
        }
        append_entry(line, text);
        scaled.push_back(exact);
      }
    }
    return problem;
  }

  std::mt19937 random{29};
};

// Equal where the exact value is 0, else to about the last digit of an Extended.
void expect_close(Extended shown, Extended exact, const std::string& what) {
  if (exact == 0) {
    EXPECT_EQ(shown, 0) << what;
  } else {
    EXPECT_LE(std::abs(shown - exact), 1e-16L * std::abs(exact)) << what << " " << exact;
    EXPECT_EQ(format_number(shown), format_number(exact)) << what;
  }
}

// The typed rows were shuffled; the scaled ones are found again by their texts.
IntegerRows in_typed_order(const Problem& problem, const std::vector<std::string>& original) {
  IntegerRows rows;
  for (const std::string& line : problem.text.rows) {
    rows.push_back(problem.scaled[std::ranges::find(original, line) - original.begin()]);
  }
  return rows;
}

// The solution in terms of the program's free variables: bound columns first, then the free ones.
void expect_solution(const GeneralSolution& solution, const IntegerRows& rows, int unknowns) {
  std::vector<int> order;
  for (int j = 0; j < unknowns; ++j) {
    if (std::ranges::count(solution.free_variables, j) == 0) order.push_back(j);
  }
  const int rank = static_cast<int>(order.size());
  order.insert(order.end(), solution.free_variables.begin(), solution.free_variables.end());
  IntegerRows reordered;
  for (const Integers& row : rows) {
    Integers& line = reordered.emplace_back();
    for (const int j : order) line.push_back(row[j]);
    line.push_back(row.size() > static_cast<std::size_t>(unknowns) ? row.back() : BigInteger());
  }
  const Reduced reduced = reduce(reordered, rank);
  ASSERT_EQ(std::ssize(reduced.pivots), rank);
  for (int i = 0; i < rank; ++i) {
    const int variable = order[i];
    expect_close(solution.particular[variable].real(),
                 ratio(reduced.rows[i].back(), reduced.divisor), "particular");
    for (std::size_t k = 0; k < solution.free_variables.size(); ++k) {
      expect_close(solution.directions[k][variable].real(),
                   -ratio(reduced.rows[i][rank + k], reduced.divisor), "kernel");
    }
  }
}

TEST_F(ExactAlgebra, NearlySingularProblemsAreSolvedAsExactArithmeticHasThem) {
  int singular = 0;
  int nearly_singular = 0;
  for (int trial = 0; trial < 400 && !HasFailure(); ++trial) {
    const bool system = trial % 3 == 0;
    const int rows = between(2, MAX_SIZE);
    const int unknowns = trial % 2 == 0 ? rows : between(2, MAX_SIZE);
    Problem problem = random_problem(system ? ProblemKind::System : ProblemKind::Matrix, rows,
                                     unknowns + (system ? 1 : 0));
    const std::vector<std::string> original = problem.text.rows;
    std::ranges::shuffle(problem.text.rows, random);
    const IntegerRows scaled = in_typed_order(problem, original);
    SCOPED_TRACE(testing::PrintToString(problem.text.rows));

    const auto results = std::get<MatrixResults>(evaluate_linear_algebra_problem(problem.text));
    IntegerRows coefficients = scaled;
    if (system) {
      for (Integers& row : coefficients) row.pop_back();
    }
    const Reduced reduced = reduce(coefficients, unknowns);
    const int rank = static_cast<int>(reduced.pivots.size());
    ASSERT_EQ(results.solved.rank, rank);
    const bool near = std::ranges::any_of(
        problem.text.rows, [](const std::string& row) { return contains(row, 'E'); });
    singular += rank < std::min(rows, unknowns);
    nearly_singular += near && rank == std::min(rows, unknowns);

    if (rows == unknowns) {
      const Extended determinant =
          rank < rows ? 0
                      : reduced.sign * ratio(reduced.divisor, power_of_ten(SCALE_DIGITS * rows));
      expect_close(results.solved.determinant.real(), determinant, "determinant");
    }
    const bool solvable = !system || rank_of(scaled) == rank;
    ASSERT_EQ(results.solved.solution.has_value(), solvable);
    if (solvable) expect_solution(*results.solved.solution, scaled, unknowns);

    if (system || rows != unknowns) continue;
    ASSERT_EQ(results.eigen->inverse.has_value(), rank == rows);
    if (rank < rows) continue;
    IntegerRows with_unit = scaled;
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < rows; ++j) {
        with_unit[i].push_back(i == j ? power_of_ten(SCALE_DIGITS) : BigInteger());
      }
    }
    const Reduced inverse = reduce(with_unit, rows);
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < rows; ++j) {
        expect_close((*results.eigen->inverse)(i, j),
                     ratio(inverse.rows[i][rows + j], inverse.divisor), "inverse");
      }
    }
  }
  EXPECT_GT(singular, 50);
  EXPECT_GT(nearly_singular, 50);
}

}  // namespace
}  // namespace orvalto::linalg::algebra
