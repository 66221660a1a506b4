/*
 * Compares the solver for linear systems with a plain elimination in exact complex fractions.
 * Random integer systems are solved exactly and are also typed out as text and evaluated, after
 * which rank, determinant, solvability and the solutions, both as numbers and as printed lines,
 * have to agree. Whenever variables remain free, a random choice of them is tried too. Smaller
 * tests cover interpolation, the reading of complex entries and the naming of free variables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "chapters/linalg/algebra/complex_entry.h"
#include "chapters/linalg/algebra/evaluation.h"
#include "chapters/linalg/algebra/texts.h"
#include "engine/formula/formula.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"
#include "tests/chapters/linalg/rational.h"

namespace orvalto::linalg::algebra {
namespace {

// A complex number with fractions as its parts, so comparing with 0 is a true test and needs no
// tolerance.
struct Exact {
  Rational re;
  Rational im;

  ComplexNumber value() const { return {re.value(), im.value()}; }
  bool operator==(const Exact&) const = default;
  Exact operator-(const Exact& b) const { return {re - b.re, im - b.im}; }
  Exact operator*(const Exact& b) const { return {re * b.re - im * b.im, re * b.im + im * b.re}; }
  // The conjugate divided by the squared length: for 1+2i this is 1/5 - 2/5 i. It must not be
  // called on 0, and echelon only calls it on pivots.
  Exact reciprocal() const {
    const Rational norm = re * re + im * im;
    return {re / norm, -im / norm};
  }
};
using Table = std::vector<std::vector<Exact>>;

struct Echelon {
  int rank = 0;
  // Meaningful only if there are as many columns as rows; it starts at 1 as the empty product.
  Exact determinant{1};
};

// The schoolbook elimination of the given columns, with the first pivot that is not 0.
Echelon echelon(Table rows, const std::vector<int>& columns) {
  // The rows came by value, so the caller's table survives the swaps and subtractions below.
  Echelon result;
  for (const int j : columns) {
    const auto top = rows.begin() + result.rank;
    // Once the rank has used up all rows, `top` is the end and the search finds nothing, which is
    // how wide systems finish.
    const auto pivot = std::find_if(top, rows.end(), [j](auto& row) { return row[j] != Exact{}; });
    if (pivot == rows.end()) {
      // A column without a pivot makes the determinant 0 for good, as later products keep it 0.
      // The rank stays, so the next column tries the same row.
      result.determinant = {};
      continue;
    }
    std::iter_swap(top, pivot);
    // Swapping exchanges the contents, not the iterators, so comparing them still tells whether
    // two rows changed places, which flips the sign.
    result.determinant = result.determinant * (*top)[j] * Exact{pivot == top ? 1 : -1};
    for (auto row = top + 1; row != rows.end(); ++row) {
      // Taken before the loop, because the loop overwrites the entry in column j that it is made
      // from.
      const Exact factor = (*row)[j] * (*top)[j].reciprocal();
      for (const int k : columns) (*row)[k] = (*row)[k] - factor * (*top)[k];
    }
    ++result.rank;
  }
  return result;
}

std::vector<int> first_columns(int count) {
  std::vector<int> columns(count);
  std::iota(columns.begin(), columns.end(), 0);
  return columns;
}

class AlgebraSystems : public testing::Test {
 protected:
  // Both ends are included.
  int between(int low, int high) { return low + static_cast<int>(random() % (high - low + 1)); }
  Exact number(int limit, bool complex) {
    // The braces fix the order of the two draws, so the seed yields the same system with every
    // compiler.
    return {between(-limit, limit), complex ? between(-limit, limit) : 0};
  }

  // Some rows are combinations of the rows above them, and now and then a right side is spoilt.
  Table random_system(int equations, int unknowns, bool complex) {
    const int independent = between(0, 1) == 0 ? equations : between(1, equations);
    Table rows(equations, std::vector<Exact>(unknowns + 1));
    for (int i = 0; i < independent; ++i) {
      // The limit is drawn anew for each entry, and a limit of 0 forces a 0, so zeros are frequent
      // and pivots often have to be searched for.
      for (Exact& entry : rows[i]) entry = number(between(0, 4), complex);
    }
    for (int i = independent; i < equations; ++i) {
      for (int k = 0; k < independent; ++k) {
        const Exact factor = number(1, complex);
        // The right side is combined along with the coefficients, so such a row contradicts
        // nothing until it is spoilt.
        for (int j = 0; j <= unknowns; ++j) rows[i][j] = rows[i][j] - factor * rows[k][j];
      }
    }
    // Adding 1 contradicts the other rows if the last row depends on them; an independent last row
    // may leave the system solvable.
    if (between(0, 2) == 0) rows.back().back().re += 1;
    // Without shuffling, the dependent rows would always stand at the bottom.
    std::ranges::shuffle(rows, random);
    return rows;
  }

  std::mt19937 random{8};
};

// Every entry is divided by `divisor`, so that the numbers are not all exact, nor all small.
ProblemText typed(const Table& rows, std::string_view divisor) {
  ProblemText text{ProblemKind::System};
  for (const auto& row : rows) {
    std::string& line = text.rows.emplace_back();
    for (const Exact& entry : row) {
      // Rounding to an integer loses nothing, as the entries are sums of products of integers.
      const std::string number = complex_text(concat(round_to_int(entry.re.value())),
                                              concat(round_to_int(entry.im.value())));
      // Both sides of an equation get the same divisor, so the solutions are those of the
      // undivided rows. That is why expect_solves can work with `rows`.
      append_entry(line, concat('(', number, ")/", divisor));
    }
  }
  return text;
}

// The value of a line "x1= 2 -x2" when every free variable xk is the number k.
ComplexNumber shown_value(const std::string& line) {
  // For "x1= 2 -x2" this leaves "2-x2", and without the x it reads "2-2", which is 0 for x2 = 2.
  std::string formula = remove_blanks(line.substr(line.find('=') + 1));
  std::erase(formula, 'x');
  return evaluate_complex_entry(formula).value();
}

void expect_solves(const GeneralSolution& solution, const Table& rows) {
  ComplexVector x = solution.particular;
  // Adds up how strongly errors in the printed numbers can count: 1 for the constant and the value
  // of each free variable for its factor. With x2 and x3 free it is 1 + 2 + 3 = 6.
  Extended free_sum = 1;
  for (std::size_t k = 0; k < solution.directions.size(); ++k) {
    const Extended value = solution.free_variables[k] + 1;
    for (std::size_t j = 0; j < x.size(); ++j) x[j] += value * solution.directions[k][j];
    free_sum += value;
  }
  for (const auto& row : rows) {
    ComplexNumber residue = row.back().value();
    for (std::size_t j = 0; j < x.size(); ++j) residue -= row[j].value() * x[j];
    EXPECT_LT(std::abs(residue), 1e-9);
  }
  // Holds only if the particular solution is 0 at the free variables and each direction is 1 at
  // its own and 0 at the others.
  for (const int variable : solution.free_variables) EXPECT_EQ(x[variable].real(), variable + 1);

  // A shown number may be an exact form that matches to three decimals only.
  const std::vector<std::string> lines = solution_lines(solution);
  // Free variables get no line of their own.
  EXPECT_EQ(lines.size() + solution.free_variables.size(), x.size());
  for (const std::string& line : lines) {
    // stoi stops at the equals sign, so "x10= ..." yields 10, which is index 9.
    const ComplexNumber expected = x[std::stoi(line.substr(1)) - 1];
    EXPECT_LT(std::abs(shown_value(line) - expected), 1.5e-3 * free_sum) << line;
  }
}

TEST_F(AlgebraSystems, AgreeWithExactElimination) {
  int unsolvable = 0;
  int other_choices = 0;
  int impossible_choices = 0;
  for (int trial = 0; trial < 3000 && !HasFailure(); ++trial) {
    const bool complex = trial % 3 == 0;
    const int limit = complex ? MAX_COMPLEX_SIZE : MAX_SIZE;
    const int unknowns = between(1, limit);
    const int equations = trial % 2 == 0 ? unknowns : between(1, limit);
    const Table rows = random_system(equations, unknowns, complex);
    const std::string divisor = std::array{"1", "7", "10", "7E-7"}[between(0, 3)];
    const ProblemText text = typed(rows, divisor);
    SCOPED_TRACE(testing::PrintToString(text.rows));

    const auto results = std::get<MatrixResults>(evaluate_linear_algebra_problem(text));
    const Echelon exact = echelon(rows, first_columns(unknowns));
    ASSERT_EQ(results.solved.rank, exact.rank);
    if (equations == unknowns) {
      // Dividing every entry by d divides the determinant by d once per row: two unknowns and
      // divisor 10 give a hundredth.
      const ComplexNumber expected =
          exact.determinant.value() / std::pow(std::stold(divisor), unknowns);
      // For a singular matrix the bound is 0, so the determinant has to be exactly 0; a strict
      // comparison could never pass there.
      EXPECT_LE(std::abs(results.solved.determinant - expected), 1e-12 * std::abs(expected));
    }
    // A system is solvable exactly when adding the right side as a further column does not raise
    // the rank.
    const bool solvable = echelon(rows, first_columns(unknowns + 1)).rank == exact.rank;
    ASSERT_EQ(results.solved.solution.has_value(), solvable);
    unsolvable += !solvable;
    if (!solvable) continue;
    expect_solves(*results.solved.solution, rows);
    if (exact.rank == unknowns) continue;

    std::vector<int> bound = first_columns(unknowns);
    std::ranges::shuffle(bound, random);
    const std::vector<int> free(bound.begin() + exact.rank, bound.end());
    bound.resize(exact.rank);
    const std::optional<GeneralSolution> other = solve_in_terms_of(results.system, free);
    // The choice works only if the remaining columns have full rank. With the single equation x1 =
    // 2 in two unknowns, x1 can't be free, because the column of x2 is 0.
    ASSERT_EQ(other.has_value(), echelon(rows, bound).rank == exact.rank);
    ++(other ? other_choices : impossible_choices);
    if (!other) continue;
    EXPECT_EQ(other->free_variables, free);
    expect_solves(*other, rows);
  }
  // Guards the test itself: each outcome must have come up more than 100 times, or the random
  // systems would prove little about it.
  EXPECT_GT(std::min({unsolvable, other_choices, impossible_choices}), 100);
}

TEST(AlgebraInterpolation, TenPointsFixAPolynomialOfDegreeNine) {
  ProblemText text{ProblemKind::System};
  for (int x = 1; x <= MAX_SIZE; ++x) {
    std::string& row = text.rows.emplace_back();
    // The row holds the powers of x from 0 upwards and the right side x² + 1, so the solution must
    // be 1 for the powers 0 and 2 and 0 elsewhere. Distinct points give full rank, though the
    // entries differ widely in size.
    for (int power = 0; power < MAX_SIZE; ++power) append_entry(row, concat(x, '^', power));
    append_entry(row, concat(x * x + 1));
  }
  const auto results = std::get<MatrixResults>(evaluate_linear_algebra_problem(text));
  ASSERT_EQ(results.solved.rank, MAX_SIZE);
  const ComplexVector& coefficients = results.solved.solution.value().particular;
  for (int power = 0; power < MAX_SIZE; ++power) {
    EXPECT_NEAR(coefficients[power].real(), power == 0 || power == 2 ? 1 : 0, 1e-9) << power;
  }
}

TEST(AlgebraEntries, AComplexEntryHasItsTrueValueOrNone) {
  // The entries below write a small p, so this also shows that case does not matter, as "-I" does
  // for the unit.
  FormulaVariables['P'] = 3;
  const std::pair<std::string_view, ComplexNumber> cases[] = {
      {"3-2*i", {3, -2}},          {"-I", {0, -1}},         {"2*(1+i*3)", {2, 6}},
      {"1-(2-i)/2", {0, 0.5}},     {"(1+i)*(1-i)", {2, 0}}, {"5/(1+2*i)", {1, -2}},
      {"1E-3*i+2", {2, 0.001L}},   {"i*2^-1-p", {-3, 0.5}}, {"(p-1)^2*i/4", {0, 1}},
      {"sin(0)+i*cos(0)", {0, 1}},
  };
  for (const auto& [entry, value] : cases) {
    EXPECT_LT(std::abs(evaluate_complex_entry(entry).value() - value), 1e-15) << entry;
  }
  // Powers and functions accept real arguments only: "(p-1)^2" is fine above, "(1+i)^2" is not. A
  // missing operator, an open bracket, a division by 0 and a real part without a value give no
  // result either.
  for (const char* entry : {"exp(i)", "2^i", "(1+i)^2", "2i", "i+", "(i", "1/(i-i)", "i*ln(0)"}) {
    EXPECT_FALSE(evaluate_complex_entry(entry)) << entry;
  }
}

TEST(AlgebraEntries, FreeVariablesAreNamedByTheirDigits) {
  using Variables = std::vector<int>;
  // The arguments after the text are the number of unknowns and how many must be named. The 9
  // exceeds 4 unknowns and is passed over; results count from 0, with the variable named last in
  // front.
  EXPECT_EQ(named_variables("x1, x3 9", 4, 2), (Variables{2, 0}));
  EXPECT_EQ(named_variables("10 1", 10, 2), (Variables{0, 9}));
  // With only 9 unknowns "10" can't mean x10, so the 1 counts alone.
  EXPECT_EQ(named_variables("10", 9, 1), (Variables{0}));
  // A repeated name counts once, so one variable is lacking here; in the next case there is one
  // too many.
  EXPECT_FALSE(named_variables("1 1", 3, 2));
  EXPECT_FALSE(named_variables("1 2", 3, 1));
}

}  // namespace
}  // namespace orvalto::linalg::algebra
