#include "chapters/linalg/programming/simplex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <utility>

#include "tests/chapters/linalg/big_integer.h"

namespace orvalto::linalg::programming {
namespace {

using enum Relation;

NumericProgram maximise(const std::vector<Extended>& objective,
                        const std::vector<Constraint>& constraints) {
  return {objective, true, constraints, std::vector<bool>(objective.size(), true)};
}

TEST(Simplex, ReachesKnownOptima) {
  const struct {
    const char* what;
    NumericProgram program;
    Extended optimum;
  } cases[] = {
      {"the first phase ends in rounded zeros",
       maximise({0, 5}, {{{1, 5}, Equal, 8}, {{3, 2}, Equal, 11}, {{-3, 2}, AtMost, -7}}), 5},
      {"the objective is parallel to a ray",
       maximise({-3, 5}, {{{5, 1}, AtLeast, 5}, {{-3, 5}, Equal, 7}}), 7},
      {"an artificial variable stays basic",
       maximise({4, -3}, {{{6, 4}, AtMost, 2}, {{-1, 3}, Equal, 0}, {{-1, 3}, AtMost, 0}}),
       9.0L / 11},
      {"two optimal vertices",
       maximise({3, 4, 0, 5}, {{{6, 6, 1, 2}, AtMost, 27},
                               {{5, 2, 1, 5}, AtMost, 26},
                               {{4, -3, 1, -2}, AtLeast, -17},
                               {{0, 1, 0, 4}, AtMost, 15}}),
       28.5},
      {"1e9 is a number like any other", maximise({1}, {{{1}, AtMost, 1e9}}), 1e9},
      {"a huge bound beside a small one",
       maximise({0.001L, 1}, {{{1, 2}, AtMost, 1e12}, {{0, 1}, AtMost, 0.5}}), 1e9L + 0.499L},
      {"no constraint is left", maximise({-1, 0}, {}), 0},
  };
  for (const auto& c : cases) {
    const Solution solution = solve_by_simplex(c.program);
    EXPECT_EQ(solution.outcome, Outcome::Optimal) << c.what;
    EXPECT_NEAR(solution.optimum, c.optimum, 1e-12 * c.optimum) << c.what;
  }
}

// Maximise -2*x1+5*x2-2*x3, all free, with (-3 5 2) = 4, (0 -2 -1) <= -4, (5 6 3) = 12: the optimum
// -44 lies at (0, -4, 12). In these units the negative part of x3 used to look like a way up
// without bound once its positive part was basic.
TEST(Simplex, TheTwoPartsOfAFreeVariableStayOpposite) {
  NumericProgram program{{-0.0004L, 0.5L, -2.0L / 30000},
                         true,
                         {{{-1, 2500.0L / 3, 1.0L / 9}, Equal, 20000.0L / 3},
                          {{0, -2e-5L, -1.0L / 3e8}, AtMost, -0.0004L},
                          {{1.25e-5L, 0.0075L, 1.25e-6L}, Equal, 0.15L}},
                         {false, false, false}};
  for (Constraint& line : program.constraints) {
    for (Extended& value : line.coefficients) value = Real6(value);
    line.right_side = Real6(line.right_side);
  }
  for (Extended& value : program.objective) value = Real6(value);
  const Solution solution = solve_by_simplex(program);
  ASSERT_EQ(solution.outcome, Outcome::Optimal);
  EXPECT_NEAR(solution.optimum, -44, 1e-8);
  EXPECT_NEAR(solution.values[1], -40, 1e-6);
}

// Minimise -3*x1+2*x2+4*x3, x1 free, with (5 0 6) >= 11, (3 1 4) >= 8, (1 1 4) <= 6, (-1 4 3) = 6
// and (-1 3 2) = 4: only (1, 1, 1) is feasible, and the optimum is 3. In these units an artificial
// variable stays basic at 0, and what rounding leaves in its row used to call two columns in and
// out of the basis in turn until the cycles ran out.
TEST(Simplex, RoundingLeftInAnArtificialRowCallsNoColumnIn) {
  const NumericProgram program{
      {-4285.7142857164144516L, 0.0039999999999977831067L, 8},
      false,
      {{{3.5714285714275320061L, 0, 0.0060000000000002273737L}, AtLeast, 0.0054999999999978399501L},
       {{61.224489795917179435L, 2.8571428571433354904e-05L, 0.11428571428575651225L},
        AtLeast,
        0.11428571428575651225L},
       {{1.5873015873021358857L, 2.2222222222229026656e-06L, 0.0088888888888902783947L},
        AtMost,
        0.006666666666667708796L},
       {{-15873.01587301492691L, 0.088888888888845940528L, 66.666666666627861559L},
        Equal,
        66.666666666627861559L},
       {{-0.02040816326530148217L, 8.5714285714272309136e-08L, 5.7142857142866709808e-05L},
        Equal,
        5.7142857142866709808e-05L}},
      {false, true, true}};
  for (int run = 0; run < 100; ++run) {
    const Solution solution = solve_by_simplex(program);
    ASSERT_EQ(solution.outcome, Outcome::Optimal);
    ASSERT_NEAR(solution.optimum, 3, 1e-8);
  }
}

TEST(Simplex, BealesExampleEndsHoweverTheTiesFall) {
  const NumericProgram beale =
      maximise({0.75, -150, 0.02L, -6}, {{{0.25, -60, -0.04L, 9}, AtMost, 0},
                                         {{0.5, -90, -0.02L, 3}, AtMost, 0},
                                         {{0, 0, 1, 0}, AtMost, 1}});
  for (int run = 0; run < 200; ++run) ASSERT_NEAR(solve_by_simplex(beale).optimum, 0.05, 1e-15);
}

// The cube of Klee and Minty leads the steepest column through every one of its vertices.
TEST(Simplex, VisitsAllVerticesOfASquashedCube) {
  constexpr int SIZE = 10;
  NumericProgram cube = maximise(std::vector<Extended>(SIZE), {});
  for (int i = 0; i < SIZE; ++i) {
    cube.objective[i] = 1 << (SIZE - 1 - i);
    Constraint face{std::vector<Extended>(SIZE), AtMost, std::pow(5.0L, i + 1)};
    for (int j = 0; j <= i; ++j) face.coefficients[j] = j == i ? 1 : 2 << (i - j);
    cube.constraints.push_back(face);
  }
  const Solution solution = solve_by_simplex(cube);
  EXPECT_NEAR(solution.optimum, std::pow(5, SIZE), 1e-6);
  EXPECT_EQ(solution.cycles, (1 << SIZE) - 1);
}

// A row in integers: each number times the same power of two.
using Row = std::vector<BigInteger>;

// The exponent of the least significant bit among the values.
int lowest_bit(const std::vector<Extended>& values) {
  int lowest = std::numeric_limits<int>::max();
  for (const Extended value : values) {
    int exponent = 0;
    const auto mantissa =
        static_cast<std::uint64_t>(std::ldexp(std::abs(std::frexp(value, &exponent)), 64));
    if (mantissa != 0) lowest = std::min(lowest, exponent - 64 + std::countr_zero(mantissa));
  }
  return lowest;
}

// Exactly the values, times 2^-lowest.
Row exact_row(const std::vector<Extended>& values, int lowest) {
  Row row;
  for (const Extended value : values) {
    int exponent = 0;
    const auto mantissa = static_cast<__int128_t>(std::ldexp(std::frexp(value, &exponent), 64));
    const int shift = exponent - 64 - lowest;
    row.push_back(value == 0   ? BigInteger()
                  : shift >= 0 ? BigInteger(mantissa) * BigInteger::power_of_two(shift)
                               : BigInteger(mantissa / (__int128_t{1} << -shift)));
  }
  return row;
}

// The coefficients and, last, the right side.
Row exact_row(const Constraint& constraint) {
  std::vector<Extended> values = constraint.coefficients;
  values.push_back(constraint.right_side);
  return exact_row(values, lowest_bit(values));
}

// The determinant of the rows from the first on, in the given columns, expanded along that row.
BigInteger determinant(const std::vector<const Row*>& rows, std::size_t first,
                       std::vector<std::size_t>& columns) {
  if (columns.empty()) return 1;
  BigInteger sum;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const BigInteger& entry = (*rows[first])[columns[k]];
    if (entry.sign() == 0) continue;
    const std::size_t column = columns[k];
    columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(k));
    const BigInteger term = entry * determinant(rows, first + 1, columns);
    columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(k), column);
    sum = k % 2 == 0 ? sum + term : sum - term;
  }
  return sum;
}

// A fraction with a positive denominator.
struct Fraction {
  BigInteger numerator;
  BigInteger denominator;

  friend std::strong_ordering operator<=>(const Fraction& a, const Fraction& b) {
    return a.numerator * b.denominator <=> b.numerator * a.denominator;
  }
  friend bool operator==(const Fraction& a, const Fraction& b) { return (a <=> b) == 0; }
};

// The best value among all vertices of a program, cut down to a box of 2^box_bits about the
// origin, in exact fractions of the numbers it holds (which are binary fractions). The value is
// scaled by 2^-lowest_bit(program.objective).
std::optional<Fraction> best_vertex(const NumericProgram& program, int box_bits) {
  const std::size_t size = program.objective.size();
  std::vector<Constraint> all = program.constraints;
  for (std::size_t j = 0; j < size; ++j) {
    std::vector<Extended> unit(size);
    unit[j] = 1;
    const Extended box = std::ldexp(1.0L, box_bits);
    all.push_back({unit, AtMost, box});
    all.push_back({unit, AtLeast, program.nonnegative[j] ? 0 : -box});
  }
  std::vector<Row> rows;
  for (const Constraint& constraint : all) rows.push_back(exact_row(constraint));
  const Row objective = exact_row(program.objective, lowest_bit(program.objective));
  std::optional<Fraction> best;
  for (unsigned chosen = 0; chosen < 1U << all.size(); ++chosen) {
    if (std::cmp_not_equal(std::popcount(chosen), size)) continue;
    std::vector<const Row*> planes;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (chosen >> i & 1) planes.push_back(&rows[i]);
    }
    // By Cramer's rule the vertex is point / common.
    std::vector<std::size_t> columns(size);
    std::iota(columns.begin(), columns.end(), 0);
    BigInteger common = determinant(planes, 0, columns);
    if (common.sign() == 0) continue;
    Row point;
    for (std::size_t j = 0; j < size; ++j) {
      columns[j] = size;
      point.push_back(determinant(planes, 0, columns));
      columns[j] = j;
    }
    if (common.sign() < 0) {
      common = -common;
      for (BigInteger& value : point) value = -value;
    }
    const auto holds = [&](std::size_t i) {
      BigInteger excess = -rows[i][size] * common;
      for (std::size_t j = 0; j < size; ++j) excess += rows[i][j] * point[j];
      return excess.sign() == 0 || all[i].relation == (excess.sign() < 0 ? AtMost : AtLeast);
    };
    bool feasible = true;
    for (std::size_t i = 0; i < all.size() && feasible; ++i) feasible = holds(i);
    if (!feasible) continue;
    Fraction value{0, common};
    for (std::size_t j = 0; j < size; ++j) value.numerator += objective[j] * point[j];
    if (!best || (program.maximise ? value > *best : value < *best)) best = value;
  }
  return best;
}

// By Cramer's rule a vertex of n variables is a determinant of rows in integers by another, which
// is at least 1; so with no row longer than 2^bits, no coordinate exceeds the product of n row
// lengths, at most 2^(n*(bits+1)) for n up to 4. A box beyond that holds every vertex and a point
// of every face of the program, so only an unbounded program gains from a larger one.
std::pair<Outcome, Extended> by_vertex_enumeration(const NumericProgram& program) {
  const int size = static_cast<int>(program.objective.size());
  int bits = 0;
  for (const Constraint& constraint : program.constraints) {
    for (const BigInteger& value : exact_row(constraint)) bits = std::max(bits, value.bits());
  }
  const int box_bits = size * (bits + 1) + 1;
  const std::optional<Fraction> best = best_vertex(program, box_bits);
  if (!best) return {Outcome::Infeasible, 0};
  if (best != best_vertex(program, box_bits + 1)) return {Outcome::Unbounded, 0};
  return {Outcome::Optimal, std::ldexp(best->numerator.value() / best->denominator.value(),
                                       lowest_bit(program.objective))};
}

// The simplex in integers, for programs too large to enumerate: each entry of the tableau is held
// times the last pivot, which divides every new entry exactly, and the rule of the lowest index,
// which cannot cycle, chooses each pivot. The first phase minimises the sum of one artificial
// variable per row that has no slack to start from.
std::pair<Outcome, Extended> by_exact_simplex(const NumericProgram& program) {
  const std::size_t size = program.objective.size();
  // The columns: each variable, the negative part of each free one, one slack or surplus per
  // inequality, one artificial per row that lacks a slack, and last the right side.
  std::vector<std::size_t> variable_columns;
  std::size_t columns = 0;
  for (std::size_t j = 0; j < size; ++j) {
    variable_columns.push_back(columns);
    columns += program.nonnegative[j] ? 1 : 2;
  }
  const std::size_t rows = program.constraints.size();
  std::vector<Row> tableau;
  std::vector<std::size_t> basis;
  std::vector<Relation> relations;
  for (const Constraint& constraint : program.constraints) {
    Row row = exact_row(constraint);
    Relation relation = constraint.relation;
    if (row.back().sign() < 0) {
      for (BigInteger& value : row) value = -value;
      relation = relation == AtMost ? AtLeast : relation == AtLeast ? AtMost : Equal;
    }
    tableau.push_back(row);
    relations.push_back(relation);
  }
  std::size_t slacks = 0;
  for (const Relation relation : relations) slacks += relation != Equal;
  std::size_t artificials = 0;
  for (const Relation relation : relations) artificials += relation != AtMost;
  const std::size_t first_artificial = columns + slacks;
  const std::size_t right = first_artificial + artificials;
  std::size_t next_slack = columns;
  std::size_t next_artificial = first_artificial;
  for (std::size_t i = 0; i < rows; ++i) {
    const Row& given = tableau[i];
    Row row(right + 1);
    for (std::size_t j = 0; j < size; ++j) {
      row[variable_columns[j]] = given[j];
      if (!program.nonnegative[j]) row[variable_columns[j] + 1] = -given[j];
    }
    row[right] = given[size];
    if (relations[i] != Equal) row[next_slack++] = relations[i] == AtMost ? 1 : -1;
    if (relations[i] == AtMost) {
      basis.push_back(next_slack - 1);
    } else {
      basis.push_back(next_artificial);
      row[next_artificial++] = 1;
    }
    tableau[i] = row;
  }
  // The reduced costs of the second phase (which minimises) and of the first.
  const int sense = program.maximise ? -1 : 1;
  Row costs(right + 1);
  const Row objective = exact_row(program.objective, lowest_bit(program.objective));
  for (std::size_t j = 0; j < size; ++j) {
    costs[variable_columns[j]] = objective[j] * sense;
    if (!program.nonnegative[j]) costs[variable_columns[j] + 1] = -objective[j] * sense;
  }
  Row infeasibility(right + 1);
  for (std::size_t i = 0; i < rows; ++i) {
    if (basis[i] < first_artificial) continue;
    for (std::size_t j = 0; j < first_artificial; ++j) infeasibility[j] -= tableau[i][j];
    infeasibility[right] -= tableau[i][right];
  }
  tableau.push_back(costs);
  tableau.push_back(infeasibility);
  BigInteger divisor = 1;

  const auto pivot = [&](std::size_t r, std::size_t k) {
    const BigInteger p = tableau[r][k];
    for (std::size_t i = 0; i < tableau.size(); ++i) {
      if (i == r) continue;
      const BigInteger factor = tableau[i][k];
      for (std::size_t j = 0; j <= right; ++j) {
        tableau[i][j] = (tableau[i][j] * p - factor * tableau[r][j]) / divisor;
      }
    }
    divisor = p;
    if (divisor.sign() < 0) {
      divisor = -divisor;
      for (Row& row : tableau) {
        for (BigInteger& value : row) value = -value;
      }
    }
    basis[r] = k;
  };
  // Pivots by the given row of costs on the allowed columns until none lowers them; false if one
  // would lower them without end.
  const auto minimise = [&](std::size_t cost_row, std::size_t allowed) {
    for (;;) {
      std::size_t k = 0;
      while (k < allowed && tableau[cost_row][k].sign() >= 0) ++k;
      if (k == allowed) return true;
      std::optional<std::size_t> leaving;
      for (std::size_t i = 0; i < rows; ++i) {
        if (tableau[i][k].sign() <= 0) continue;
        if (leaving) {
          const Row& best = tableau[*leaving];
          const auto order = tableau[i][right] * best[k] <=> best[right] * tableau[i][k];
          if (order > 0 || (order == 0 && basis[i] > basis[*leaving])) continue;
        }
        leaving = i;
      }
      if (!leaving) return false;
      pivot(*leaving, k);
    }
  };
  minimise(rows + 1, right);
  if (tableau[rows + 1][right].sign() != 0) return {Outcome::Infeasible, 0};
  // Artificial variables left in the basis are 0; a row in which no other column can replace one
  // is a sum of the others.
  for (std::size_t i = 0; i < rows; ++i) {
    if (basis[i] < first_artificial) continue;
    for (std::size_t j = 0; j < first_artificial; ++j) {
      if (tableau[i][j].sign() != 0) {
        pivot(i, j);
        break;
      }
    }
  }
  if (!minimise(rows, first_artificial)) return {Outcome::Unbounded, 0};
  const Extended value = tableau[rows][right].value() / divisor.value();
  return {Outcome::Optimal, std::ldexp(-sense * value, lowest_bit(program.objective))};
}

// A factor of 10^exponent / divisor.
struct Unit {
  int exponent;
  int divisor;

  Extended factor() const { return std::pow(10.0L, exponent) / divisor; }
};

// The same program with each row and each variable in other units, and every number rounded as a
// stored p would be.
NumericProgram in_units(NumericProgram program, const std::vector<Unit>& row_units,
                        const std::vector<Unit>& column_units) {
  for (std::size_t i = 0; i < program.constraints.size(); ++i) {
    Constraint& line = program.constraints[i];
    const Extended factor = row_units[i].factor();
    for (Extended& value : line.coefficients) value *= factor;
    line.right_side = Real6(line.right_side * factor);
  }
  for (std::size_t j = 0; j < program.objective.size(); ++j) {
    const Extended factor = column_units[j].factor();
    program.objective[j] = Real6(program.objective[j] * factor);
    for (Constraint& line : program.constraints) {
      line.coefficients[j] = Real6(line.coefficients[j] * factor);
    }
  }
  return program;
}

// Programs in whole numbers, each drawn once by the tests below, and the units in which their
// rounded form once gave another verdict. The verdicts and the optima were found in exact
// fractions, for the whole numbers and, but where noted, for the rounded ones alike.
TEST(Simplex, GivesTheSameVerdictInOtherUnits) {
  const struct {
    const char* what;
    NumericProgram program;
    std::vector<Unit> row_units;
    std::vector<Unit> column_units;
    Outcome outcome;
    Extended optimum;
    bool rounded_is_infeasible = false;
  } cases[] = {
      {"a pivot on rounding led to a point that is not optimal",
       {{1, 2, 6, -2, -2, 2, 2},
        true,
        {{{2, 2, 2, 2, -2, 3, 1}, AtMost, 3},
         {{1, 5, 0, 5, 1, 0, -2}, AtLeast, 3},
         {{-3, 6, -2, 5, 1, -2, 0}, AtMost, 6},
         {{-1, 0, 5, 4, -3, 6, 0}, AtMost, 0},
         {{2, -2, 0, -3, 6, -2, -2}, AtLeast, -4},
         {{0, 5, 0, -1, 3, 1, 4}, AtMost, 9},
         {{1, 4, 2, 1, 5, 3, 6}, Equal, 10},
         {{0, 0, 3, -2, 4, -1, 5}, AtMost, 5},
         {{3, -2, 2, 6, 0, 5, -1}, AtMost, -3},
         {{-1, 6, 3, -2, 5, 0, 4}, Equal, 11}},
        {true, true, false, false, false, true, true}},
       {{2, 6}, {2, 3}, {2, 6}, {2, 6}, {-1, 4}, {-2, 4}, {4, 6}, {4, 1}, {3, 1}, {4, 4}},
       {{1, 9}, {3, 5}, {1, 5}, {3, 4}, {-4, 4}, {1, 3}, {-3, 2}},
       Outcome::Optimal,
       2512.0L / 839},
      {"a pivot on rounding made the basis singular",
       {{-3, 5, 3, 5, 0},
        true,
        {{{4, 0, 1, -1, 2}, AtMost, 13},
         {{5, 3, 4, 6, 6}, AtLeast, 26},
         {{-3, 1, 3, 5, 6}, AtMost, 9},
         {{5, 4, 6, 3, -2}, AtLeast, 12},
         {{5, 2, 1, -3, -2}, AtLeast, 7},
         {{-1, 5, 6, -1, 5}, AtLeast, 14},
         {{6, -3, 1, 0, -3}, AtLeast, 7},
         {{6, 4, 4, 1, -2}, AtLeast, 12},
         {{-2, 0, -1, 6, 3}, AtLeast, 1},
         {{2, -1, 0, 2, 2}, AtMost, 8}},
        {true, true, true, true, false}},
       {{2, 9}, {2, 2}, {3, 9}, {-1, 6}, {1, 5}, {4, 7}, {1, 4}, {-4, 3}, {-2, 3}, {3, 1}},
       {{4, 8}, {1, 9}, {-4, 2}, {-4, 8}, {3, 9}},
       Outcome::Unbounded,
       0},
      {"a pivot on rounding made the basis singular in the first phase",
       {{-3, 3, -3, 4, 0, 2, -3},
        true,
        {{{1, 4, -1, 6, -3, 0, 2}, Equal, 14},
         {{0, 5, 6, -1, 3, -1, 1}, Equal, -3},
         {{0, 0, 6, 0, 2, -3, 2}, AtLeast, -4},
         {{5, 5, -2, -1, 3, 2, 6}, AtMost, 8},
         {{0, -1, 2, 6, -1, -3, 5}, AtMost, 11},
         {{0, 4, 6, 4, 3, 0, -2}, AtLeast, 9},
         {{-3, 1, -3, 2, 2, -1, 6}, AtLeast, 8},
         {{-1, 0, 5, -3, 2, -2, 3}, AtMost, -7},
         {{0, -3, 1, 6, 2, 3, -1}, Equal, 23},
         {{-3, 4, 4, 5, 3, -3, 3}, AtLeast, 7}},
        {true, false, true, false, true, true, true}},
       {{3, 4}, {4, 3}, {-3, 7}, {0, 6}, {-2, 4}, {-4, 1}, {-2, 9}, {-1, 9}, {4, 4}, {3, 1}},
       {{2, 7}, {-4, 8}, {1, 1}, {-2, 5}, {0, 4}, {-4, 2}, {3, 6}},
       Outcome::Infeasible,
       0},
      {"rounding in the row of a zero artificial variable called it out",
       {{-2, 2, 2},
        false,
        {{{4, 0, 5}, Equal, 18}, {{5, 1, 6}, AtLeast, 22}, {{4, 5, 5}, Equal, 18}},
        {true, true, false}},
       {{0, 2}, {1, 5}, {-1, 1}},
       {{-2, 1}, {-1, 5}, {2, 7}},
       Outcome::Unbounded,
       0},

      // In exact fractions the rounded program lacks a feasible point by a hair; the solver may say
      // so, but 0 was neither answer.
      {"a pivot on rounding led to a point that is not feasible",
       {{1, 1, 4, -1, -2},
        true,
        {{{2, 4, -3, 3, 1}, AtLeast, 12},
         {{4, 3, -3, 3, 4}, AtLeast, 13},
         {{-1, -2, 3, 1, 2}, AtLeast, 3},
         {{-1, 1, 6, -1, 4}, Equal, 10},
         {{5, 6, -1, 4, 4}, AtMost, 23},
         {{-1, 6, 4, 2, 6}, Equal, 26},
         {{-3, 1, 4, 3, 6}, AtMost, 18},
         {{-2, 2, 4, -2, -2}, AtLeast, -1},
         {{6, 2, -3, 5, -3}, AtMost, 8},
         {{2, 5, -3, 2, -3}, AtLeast, 8}},
        {true, true, true, false, false}},
       {{3, 1}, {3, 1}, {4, 9}, {-1, 8}, {2, 7}, {2, 8}, {1, 9}, {-1, 6}, {-4, 5}, {0, 8}},
       {{4, 5}, {0, 2}, {4, 7}, {-1, 7}, {-3, 7}},
       Outcome::Optimal,
       2,
       true},
      // Also lacks a feasible point by a hair when rounded; that point used to be rejected.
      {"the check of an optimum is not finer than rounding",
       {{-3, 0, 6, 2, -1, 0, 4},
        false,
        {{{4, 0, 4, 0, 4, 6, 5}, AtMost, 19},
         {{4, -1, 3, -3, 5, -2, -3}, Equal, 1},
         {{6, 6, -1, 0, 3, -3, -1}, AtLeast, -6},
         {{-1, 1, 1, 4, 6, -3, 1}, AtLeast, 0},
         {{4, -2, 2, 5, 1, 6, 1}, Equal, 11},
         {{-2, 1, 0, 0, -3, 5, -3}, AtLeast, 2},
         {{5, 2, -2, 6, 1, -2, 0}, AtMost, -1},
         {{5, 6, 6, 4, 1, 6, -1}, AtMost, 17},
         {{-2, -3, 1, -3, 3, -2, 6}, AtLeast, 6},
         {{5, -2, -2, 3, 6, 1, 4}, AtMost, 1}},
        {true, true, true, true, false, false, true}},
       {{1, 8}, {3, 8}, {0, 6}, {2, 7}, {2, 2}, {2, 4}, {0, 6}, {-2, 7}, {3, 9}, {-1, 8}},
       {{4, 3}, {-1, 9}, {-3, 2}, {4, 6}, {1, 7}, {3, 4}, {2, 8}},
       Outcome::Optimal,
       16,
       true},
      {"a feasible program was found infeasible",
       {{1, 3, 5, 5, 5, 1},
        false,
        {{{3, 1, 5, 6, -2, 0}, Equal, 7},
         {{6, 3, 1, 0, -1, 0}, Equal, -1},
         {{3, -2, 5, 0, 2, 2}, AtMost, 11},
         {{1, 6, 0, 5, 6, -3}, Equal, 14},
         {{-3, -3, 0, -3, -1, 1}, AtMost, -4},
         {{5, 1, 0, 1, 2, 3}, AtMost, 8},
         {{4, 2, 5, -1, -1, -3}, Equal, -1},
         {{-1, -1, 1, 6, 2, 1}, AtMost, 12},
         {{3, -3, 6, 2, -2, -2}, Equal, 2},
         {{-3, 1, 6, 2, 0, -3}, AtMost, 5}},
        {true, false, true, false, true, true}},
       {{-4, 9}, {4, 7}, {-2, 1}, {-1, 6}, {-2, 9}, {-2, 1}, {-2, 5}, {-3, 1}, {3, 8}, {4, 7}},
       {{2, 4}, {4, 6}, {-4, 9}, {2, 5}, {3, 6}, {-1, 7}},
       Outcome::Optimal,
       21},
      // Rounded, its exact optimum is 39.99999995.
      {"the careful steps also led to a point that misses its rows",
       {{6, 6, 6, 4, 4, 1, 4, 5},
        false,
        {{{-2, 2, 2, -2, -1, -2, 5, 1}, Equal, -4},
         {{4, 3, 3, -1, 6, 2, -3, 6}, Equal, 33},
         {{-2, 3, 3, -2, -3, 2, 5, -3}, AtLeast, 3},
         {{-2, 0, 4, -1, -1, 5, 6, 6}, AtLeast, 12},
         {{-2, 2, 1, 0, 4, -3, -2, 1}, Equal, 2},
         {{-3, 2, -1, -3, -1, -3, 4, 3}, AtMost, -14},
         {{-3, 5, 4, 2, -1, 3, 3, 2}, AtMost, 11},
         {{-1, -3, -1, -1, 5, -2, 6, -1}, AtLeast, -1},
         {{2, -1, 0, 5, -2, 4, 6, -2}, AtMost, 7},
         {{2, 0, 5, -1, 1, -1, 4, -1}, Equal, 14}},
        {true, true, true, false, true, false, true, true}},
       {{1, 8}, {-3, 4}, {4, 8}, {4, 1}, {3, 1}, {-4, 9}, {-4, 8}, {2, 3}, {4, 3}, {-1, 3}},
       {{1, 5}, {-4, 9}, {-1, 7}, {-2, 7}, {1, 6}, {-1, 4}, {3, 3}, {3, 9}},
       Outcome::Optimal,
       40},
  };
  // Chance breaks the ties of the ratio test, so that each program is solved a few times.
  for (const auto& c : cases) {
    for (const bool rounded : {false, true}) {
      const NumericProgram posed =
          rounded ? in_units(c.program, c.row_units, c.column_units) : c.program;
      for (int run = 0; run < 20; ++run) {
        const Solution solution = solve_by_simplex(posed);
        const Extended miss = std::abs(solution.optimum - c.optimum);
        if (solution.outcome == c.outcome && miss < 1e-6 * (1 + std::abs(c.optimum))) continue;
        if (rounded && c.rounded_is_infeasible && solution.outcome == Outcome::Infeasible) continue;
        ADD_FAILURE() << c.what << ": outcome " << static_cast<int>(solution.outcome)
                      << ", optimum " << solution.optimum;
        break;
      }
    }
  }
}

class RandomPrograms : public testing::Test {
 protected:
  int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

  std::vector<Extended> integers(int count, int low, int high) {
    std::vector<Extended> values;
    while (std::ssize(values) < count) values.push_back(between(low, high));
    return values;
  }

  // Most constraints pass through one point, which makes it degenerate.
  NumericProgram draw(int variables, int constraints) {
    NumericProgram program{integers(variables, -3, 6), between(0, 1) == 0, {}, {}};
    for (int j = 0; j < variables; ++j) program.nonnegative.push_back(between(0, 4) > 0);
    const std::vector<Extended> point = integers(variables, 0, 2);
    while (std::ssize(program.constraints) < constraints) {
      Constraint line{integers(variables, -3, 6), static_cast<Relation>(between(1, 3))};
      for (int j = 0; j < variables; ++j) line.right_side += line.coefficients[j] * point[j];
      if (between(0, 3) == 0) line.right_side += between(-6, 6);
      program.constraints.push_back(line);
    }
    return program;
  }

  NumericProgram in_other_units(const NumericProgram& program) {
    const auto draw_units = [&](std::size_t count) {
      std::vector<Unit> units(count);
      for (Unit& unit : units) unit = {between(-4, 4), between(1, 9)};
      return units;
    };
    std::vector<Unit> row_units = draw_units(program.constraints.size());
    return in_units(program, row_units, draw_units(program.objective.size()));
  }

  // Within rounding of the sizes of the terms, which the units of a row and a column set.
  static void expect_attained(const NumericProgram& program, const Solution& solution) {
    const auto misses = [&](const std::vector<Extended>& row, Extended value) {
      Extended sum = -value;
      Extended size = 1 + std::abs(value);
      for (std::size_t j = 0; j < row.size(); ++j) {
        sum += row[j] * solution.values[j];
        size += std::abs(row[j] * solution.values[j]);
      }
      return std::abs(sum) < 1e-8 * size ? 0 : sum;
    };
    EXPECT_EQ(misses(program.objective, solution.optimum), 0);
    for (const Constraint& line : program.constraints) {
      const Extended excess = misses(line.coefficients, line.right_side);
      EXPECT_TRUE(excess == 0 || line.relation == (excess < 0 ? AtMost : AtLeast)) << excess;
    }
    for (std::size_t j = 0; j < solution.values.size(); ++j) {
      EXPECT_TRUE(solution.values[j] >= 0 || !program.nonnegative[j]);
    }
  }

 private:
  std::mt19937 random_{2024};
};

bool agrees(const Solution& solution, const std::pair<Outcome, Extended>& verdict,
            Extended tolerance = 1e-8) {
  const auto [outcome, optimum] = verdict;
  return solution.outcome == outcome &&
         (outcome != Outcome::Optimal ||
          std::abs(solution.optimum - optimum) <= tolerance * (1 + std::abs(optimum)));
}

// Each program is posed in whole numbers and in other units, rounded as stored. Rounding may move
// the optimum of the second, or make it infeasible or unbounded by a hair. Its answer is the exact
// one of the rounded numbers, or else that of the whole numbers at a point that meets the rounded
// rows but for rounding.
TEST_F(RandomPrograms, AgreeWithVertexEnumerationInAnyUnits) {
  std::map<Outcome, int> seen;
  for (int run = 0; run < 3000 && !HasFailure(); ++run) {
    SCOPED_TRACE(run);
    const int variables = between(1, run % 10 == 0 ? 4 : 3);
    const NumericProgram program = draw(variables, between(1, 5));
    const auto whole = by_vertex_enumeration(program);
    ++seen[whole.first];
    const Solution solution = solve_by_simplex(program);
    EXPECT_TRUE(agrees(solution, whole))
        << static_cast<int>(solution.outcome) << ", " << solution.optimum;
    if (whole.first == Outcome::Optimal) expect_attained(program, solution);

    const NumericProgram rounded = in_other_units(program);
    const auto exact = by_vertex_enumeration(rounded);
    // The reference of the larger programs below, against this one.
    const auto [outcome, optimum] = by_exact_simplex(rounded);
    EXPECT_EQ(outcome, exact.first);
    EXPECT_NEAR(optimum, exact.second, 1e-15 * (1 + std::abs(exact.second)));
    const Solution answer = solve_by_simplex(rounded);
    if (agrees(answer, exact)) continue;
    EXPECT_TRUE(agrees(answer, whole))
        << "outcome " << static_cast<int>(answer.outcome) << ", optimum " << answer.optimum
        << "; in exact fractions " << static_cast<int>(exact.first) << ", " << exact.second;
    if (answer.outcome == Outcome::Optimal) expect_attained(rounded, answer);
  }
  for (const Outcome outcome : {Outcome::Optimal, Outcome::Unbounded, Outcome::Infeasible}) {
    EXPECT_GT(seen[outcome], 200);
  }
}

NumericProgram dual_of(const NumericProgram& program) {
  const int sense = program.maximise ? 1 : -1;
  NumericProgram dual{{}, !program.maximise, {}, {}};
  for (std::size_t j = 0; j < program.objective.size(); ++j) {
    const Relation bound = program.maximise ? AtLeast : AtMost;
    dual.constraints.push_back({{}, program.nonnegative[j] ? bound : Equal, program.objective[j]});
  }
  for (const Constraint& line : program.constraints) {
    const int sign = line.relation == AtLeast ? -sense : sense;
    dual.objective.push_back(sign * line.right_side);
    dual.nonnegative.push_back(line.relation != Equal);
    for (std::size_t j = 0; j < line.coefficients.size(); ++j) {
      dual.constraints[j].coefficients.push_back(sign * line.coefficients[j]);
    }
  }
  return dual;
}

// Too large to enumerate; but feasible points of equal value in a program and its dual prove both.
TEST_F(RandomPrograms, OfFullSizeMeetTheirDuals) {
  int optima = 0;
  for (int run = 0; run < 1000 && !HasFailure(); ++run) {
    SCOPED_TRACE(run);
    const NumericProgram program = draw(between(5, 15), 10);
    const Solution primal = solve_by_simplex(program);
    const Solution dual = solve_by_simplex(dual_of(program));
    ASSERT_NE(primal.outcome, Outcome::OutOfDomain);
    ASSERT_EQ(primal.outcome == Outcome::Optimal, dual.outcome == Outcome::Optimal);
    ASSERT_TRUE(primal.outcome != Outcome::Unbounded || dual.outcome == Outcome::Infeasible);
    // Judged as above, but with the whole numbers first, as the exact answer of the rounded ones
    // takes long; these optima lie further apart.
    const NumericProgram posed = in_other_units(program);
    const Solution rounded = solve_by_simplex(posed);
    if (!agrees(rounded, {primal.outcome, primal.optimum}, 1e-6)) {
      const auto exact = by_exact_simplex(posed);
      EXPECT_TRUE(agrees(rounded, exact))
          << "outcome " << static_cast<int>(rounded.outcome) << ", optimum " << rounded.optimum
          << "; in exact fractions " << static_cast<int>(exact.first) << ", " << exact.second;
    }
    if (rounded.outcome == Outcome::Optimal) expect_attained(posed, rounded);
    if (primal.outcome != Outcome::Optimal) continue;
    ++optima;
    expect_attained(program, primal);
    expect_attained(dual_of(program), dual);
    EXPECT_NEAR(primal.optimum, dual.optimum, 1e-8);
  }
  EXPECT_GT(optima, 200);
}

}  // namespace
}  // namespace orvalto::linalg::programming
