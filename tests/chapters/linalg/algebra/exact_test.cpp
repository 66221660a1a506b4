// Typed matrices that are singular, nearly singular or nearly defective, against integer arithmetic
// that never rounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <random>

#include "chapters/linalg/algebra/evaluation.h"
#include "chapters/linalg/algebra/texts.h"
#include "engine/formula/formula.h"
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

struct Entry {
  std::string text;
  BigInteger scaled;
};

// A square matrix, entry by entry.
Problem typed_matrix(int n, const std::function<Entry(int, int)>& entry) {
  Problem problem{{ProblemKind::Matrix}, {}};
  for (int i = 0; i < n; ++i) {
    std::string& line = problem.text.rows.emplace_back();
    Integers& row = problem.scaled.emplace_back();
    for (int j = 0; j < n; ++j) {
      const Entry e = entry(i, j);
      append_entry(line, e.text);
      row.push_back(e.scaled);
    }
  }
  return problem;
}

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

// Polynomials with integer coefficients, the lowest first, without zeros at the top.
using IntegerPolynomial = Integers;

int degree(const IntegerPolynomial& p) {
  return static_cast<int>(p.size()) - 1;
}

IntegerPolynomial trimmed(IntegerPolynomial p) {
  while (!p.empty() && p.back().sign() == 0) p.pop_back();
  return p;
}

IntegerPolynomial derivative(const IntegerPolynomial& p) {
  IntegerPolynomial result;
  for (std::size_t k = 1; k < p.size(); ++k) result.push_back(p[k] * BigInteger(k));
  return trimmed(result);
}

// Divided by the gcd of its coefficients, which keeps the sign.
IntegerPolynomial primitive(IntegerPolynomial p) {
  BigInteger content;
  for (const BigInteger& c : p) content = gcd(content, c);
  if (content.sign() != 0) {
    for (BigInteger& c : p) c = c / content;
  }
  return p;
}

// A positive multiple of the remainder of a divided by b.
IntegerPolynomial remainder(IntegerPolynomial a, const IntegerPolynomial& b) {
  const BigInteger& lead = b.back();
  const BigInteger size = lead.sign() < 0 ? -lead : lead;
  while (!a.empty() && degree(a) >= degree(b)) {
    const int shift = degree(a) - degree(b);
    const BigInteger factor = a.back() * BigInteger(lead.sign());
    for (BigInteger& c : a) c *= size;
    for (std::size_t k = 0; k < b.size(); ++k) a[k + shift] -= factor * b[k];
    a = primitive(trimmed(a));
  }
  return a;
}

IntegerPolynomial common_divisor(IntegerPolynomial a, IntegerPolynomial b) {
  while (!b.empty()) a = std::exchange(b, remainder(a, b));
  a = primitive(a);
  if (a.back().sign() < 0) {
    for (BigInteger& c : a) c = -c;
  }
  return a;
}

// a / b, where b divides a and both are primitive.
IntegerPolynomial quotient(IntegerPolynomial a, const IntegerPolynomial& b) {
  IntegerPolynomial result(std::max(degree(a) - degree(b) + 1, 1));
  while (!a.empty() && degree(a) >= degree(b)) {
    const int shift = degree(a) - degree(b);
    const BigInteger factor = a.back() / b.back();
    result[shift] = factor;
    for (std::size_t k = 0; k < b.size(); ++k) a[k + shift] -= factor * b[k];
    a = trimmed(a);
  }
  return trimmed(result);
}

// By Sturm's theorem, from the signs at both ends.
int real_root_count(const IntegerPolynomial& p) {
  std::vector<IntegerPolynomial> sequence{p, derivative(p)};
  while (!sequence.back().empty() && degree(sequence.back()) > 0) {
    IntegerPolynomial next = remainder(sequence[sequence.size() - 2], sequence.back());
    for (BigInteger& c : next) c = -c;
    if (next.empty()) break;
    sequence.push_back(next);
  }
  const auto changes = [&](bool at_minus_infinity) {
    int count = 0;
    int last = 0;
    for (const IntegerPolynomial& q : sequence) {
      if (q.empty()) continue;
      const int sign = q.back().sign() * (at_minus_infinity && degree(q) % 2 == 1 ? -1 : 1);
      count += last != 0 && sign != last;
      last = sign;
    }
    return count;
  };
  return changes(true) - changes(false);
}

IntegerRows product(const IntegerRows& a, const IntegerRows& b) {
  IntegerRows result(a.size(), Integers(b.front().size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.front().size(); ++j) {
      for (std::size_t k = 0; k < b.size(); ++k) result[i][j] += a[i][k] * b[k][j];
    }
  }
  return result;
}

// det(x*I - S) by Faddeev and LeVerrier; each division is exact.
IntegerPolynomial characteristic_polynomial(const IntegerRows& s) {
  const std::size_t n = s.size();
  IntegerPolynomial c(n + 1);
  c[n] = 1;
  IntegerRows m(n, Integers(n));
  for (std::size_t k = 1; k <= n; ++k) {
    m = product(s, m);
    for (std::size_t i = 0; i < n; ++i) m[i][i] += c[n - k + 1];
    const IntegerRows sm = product(s, m);
    BigInteger trace;
    for (std::size_t i = 0; i < n; ++i) trace += sm[i][i];
    c[n - k] = -(trace / BigInteger(k));
  }
  return c;
}

IntegerRows value_at(const IntegerPolynomial& p, const IntegerRows& s) {
  const std::size_t n = s.size();
  IntegerRows result(n, Integers(n));
  for (std::size_t k = p.size(); k-- > 0;) {
    result = product(result, s);
    for (std::size_t i = 0; i < n; ++i) result[i][i] += p[k];
  }
  return result;
}

// For the eigenvalues of each multiplicity: how many there are, how many are real, and the sum of
// the dimensions of their eigenspaces.
struct MultiplicityClass {
  int count = 0;
  int real = 0;
  int dimensions = 0;
  bool operator==(const MultiplicityClass&) const = default;
};
using Classes = std::map<int, MultiplicityClass>;

Classes exact_classes(const IntegerRows& s) {
  const int n = static_cast<int>(s.size());
  // g[k] has the roots of p of multiplicity above k, each k times fewer; h[k] those above k once.
  std::vector<IntegerPolynomial> g{primitive(characteristic_polynomial(s))};
  while (degree(g.back()) > 0) g.push_back(common_divisor(g.back(), derivative(g.back())));
  std::vector<IntegerPolynomial> h;
  for (std::size_t k = 1; k < g.size(); ++k) h.push_back(quotient(g[k - 1], g[k]));
  h.push_back({1});
  Classes classes;
  for (std::size_t k = 0; k + 1 < h.size(); ++k) {
    const IntegerPolynomial roots = quotient(h[k], h[k + 1]);
    if (degree(roots) == 0) continue;
    classes[static_cast<int>(k) + 1] = {degree(roots), real_root_count(roots),
                                        n - rank_of(value_at(roots, s))};
  }
  return classes;
}

Classes shown_classes(const std::vector<Eigenspace>& spaces) {
  Classes classes;
  for (const Eigenspace& space : spaces) {
    MultiplicityClass& c = classes[space.multiplicity];
    ++c.count;
    c.real += !space.is_complex();
    c.dimensions += static_cast<int>(space.basis.size());
  }
  return classes;
}

std::string class_text(const Classes& classes) {
  std::string text;
  for (const auto& [multiplicity, c] : classes) {
    text += concat(multiplicity, ": ", c.count, " (", c.real, " real) dim ", c.dimensions, "; ");
  }
  return text;
}

// As the report decides it: every eigenvalue real, with as many vectors as its multiplicity.
bool is_diagonalizable(const std::vector<Eigenspace>& spaces) {
  return std::ranges::all_of(spaces, [](const Eigenspace& space) {
    return !space.is_complex() && std::ssize(space.basis) == space.multiplicity;
  });
}

bool is_diagonalizable(const Classes& classes) {
  return std::ranges::all_of(classes, [](const auto& entry) {
    const auto& [multiplicity, c] = entry;
    return c.real == c.count && c.dimensions == multiplicity * c.count;
  });
}

using WholeRows = std::vector<std::vector<std::int64_t>>;

WholeRows whole_product(const WholeRows& a, const WholeRows& b) {
  WholeRows result(a.size(), std::vector<std::int64_t>(a.size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < a.size(); ++j) {
      for (std::size_t k = 0; k < a.size(); ++k) result[i][j] += a[i][k] * b[k][j];
    }
  }
  return result;
}

WholeRows unit_rows(int n) {
  WholeRows unit(n, std::vector<std::int64_t>(n));
  for (int i = 0; i < n; ++i) unit[i][i] = 1;
  return unit;
}

TEST_F(ExactAlgebra, NearlyDefectiveMatricesHaveTheEigenDataOfExactArithmetic) {
  int moved_cases = 0;
  int defective = 0;
  int split = 0;
  for (int trial = 0; trial < 1000 && !HasFailure(); ++trial) {
    const int n = between(2, 6);
    // A Jordan form with few different integer eigenvalues.
    WholeRows jordan = unit_rows(n);
    for (int i = 0; i < n; ++i) {
      jordan[i][i] = i > 0 && between(0, 2) != 0 ? jordan[i - 1][i - 1] : between(-3, 3);
      if (i > 0 && jordan[i][i] == jordan[i - 1][i - 1]) jordan[i - 1][i] = between(0, 1);
    }
    // An integer change of basis whose inverse is an integer matrix too.
    WholeRows basis = unit_rows(n);
    WholeRows inverse = unit_rows(n);
    for (int step = 0; step < n + 2; ++step) {
      const int i = between(0, n - 1);
      const int j = (i + between(1, n - 1)) % n;
      const int factor = between(0, 1) == 0 ? 1 : -1;
      WholeRows elementary = unit_rows(n);
      WholeRows elementary_inverse = unit_rows(n);
      elementary[i][j] = factor;
      elementary_inverse[i][j] = -factor;
      basis = whole_product(basis, elementary);
      inverse = whole_product(elementary_inverse, inverse);
    }
    const WholeRows a = whole_product(whole_product(basis, jordan), inverse);

    const bool moved = between(0, 3) != 0;
    const int moved_row = between(0, n - 1);
    const int moved_column = between(0, n - 1);
    const int moved_digits = between(8, SCALE_DIGITS);
    const int moved_sign = between(0, 1) == 0 ? 1 : -1;
    auto [text, scaled] = typed_matrix(n, [&](int i, int j) {
      Entry entry{concat(a[i][j]), BigInteger(a[i][j]) * power_of_ten(SCALE_DIGITS)};
      if (moved && i == moved_row && j == moved_column) {
        entry.text += concat(moved_sign > 0 ? "+" : "-", "1E-", moved_digits);
        entry.scaled += BigInteger(moved_sign) * power_of_ten(SCALE_DIGITS - moved_digits);
      }
      return entry;
    });
    SCOPED_TRACE(testing::PrintToString(text.rows));

    const auto results = std::get<MatrixResults>(evaluate_linear_algebra_problem(text));
    ASSERT_FALSE(results.eigen->eigenspaces.empty());
    const Classes exact = exact_classes(scaled);
    EXPECT_EQ(class_text(shown_classes(results.eigen->eigenspaces)), class_text(exact));
    EXPECT_EQ(is_diagonalizable(results.eigen->eigenspaces), is_diagonalizable(exact));
    moved_cases += moved;
    defective += std::ranges::any_of(exact, [](const auto& entry) {
      return entry.second.dimensions < entry.first * entry.second.count;
    });
    split += moved && exact.size() == 1 && exact.begin()->first == 1;
  }
  EXPECT_GT(moved_cases, 150);
  EXPECT_GT(defective, 30);
  EXPECT_GT(split, 30);
}

TEST(AlgebraTexts, ANumberShowsTheDigitsThatItsErrorLeaves) {
  EXPECT_EQ(held_text(381602403.909027L, 2e-11L), "381602403.9");
  // Zeros before the point would look like digits.
  EXPECT_EQ(held_text(1051967461.9118L, 3e-9L), "1.0519675E9");
  EXPECT_EQ(held_text(-0.00123456789L, 1e-4L), significant_text(-0.001235L));
  EXPECT_EQ(held_text(2.5L, 0), "2.5");
  EXPECT_EQ(held_text(5, 2), "??");
  // An error that could not be measured leaves no digit.
  EXPECT_EQ(held_text(5, std::numeric_limits<Extended>::infinity()), "??");
  EXPECT_EQ(held_text(5, std::numeric_limits<Extended>::quiet_NaN()), "??");
}

// Entries in p = 1.7 and q = 4.6, which are stored with twelve digits only, and now and then a
// row that is nearly the sum of two others. The shown determinant keeps only digits that hold for
// the values as typed.
TEST_F(ExactAlgebra, ADeterminantOfPAndQShowsTheDigitsThatHold) {
  constexpr int HUNDREDTHS = 2;
  FormulaVariables['P'] = 1.7L;
  FormulaVariables['Q'] = 4.6L;
  struct Form {
    const char* text;
    int constant;  // in hundredths, beside k times `factor`
    int factor;
  };
  const Form forms[] = {{"{}", 0, 100},     {"{}*p", 0, 170},   {"{}*q", 0, 460},
                        {"p+{}", 170, 100}, {"q+{}", 460, 100}, {"p*q+{}", 782, 100}};
  int cut = 0;
  for (int trial = 0; trial < 300 && !HasFailure(); ++trial) {
    const int n = between(2, MAX_SIZE);
    auto [text, scaled] = typed_matrix(n, [&](int, int) {
      const Form& form = forms[between(0, std::size(forms) - 1)];
      const int k = between(0, 9);
      std::string entry = form.text;
      entry.replace(entry.find("{}"), 2, concat(k));
      return Entry{entry, BigInteger(form.constant + k * form.factor) *
                              power_of_ten(SCALE_DIGITS - HUNDREDTHS)};
    });
    // Nearly the sum of the first two rows: 1E-6 apart.
    if (n > 2 && between(0, 1) == 0) {
      text.rows.back() = concat(text.rows[0], " ", text.rows[1]);
      std::vector<std::string> entries = split_row(text.rows.back());
      std::string sum;
      for (int j = 0; j < n; ++j) {
        append_entry(sum,
                     concat('(', entries[j], ")+(", entries[n + j], ")", j == 0 ? "+1E-6" : ""));
        scaled.back()[j] = scaled[0][j] + scaled[1][j];
      }
      scaled.back()[0] += power_of_ten(SCALE_DIGITS - 6);
      text.rows.back() = sum;
    }
    SCOPED_TRACE(testing::PrintToString(text.rows));

    const auto results = std::get<MatrixResults>(evaluate_linear_algebra_problem(text));
    const Reduced reduced = reduce(scaled, n);
    if (std::ssize(reduced.pivots) < n) continue;
    // Rounded entries keep the relative zero of the elimination, which may take such a row for
    // a combination; the determinant is then 0, and not judged here.
    if (results.solved.rank < n) continue;
    const Extended exact = reduced.sign * ratio(reduced.divisor, power_of_ten(SCALE_DIGITS * n));
    const std::string shown =
        held_text(results.solved.determinant.real(), results.determinant_error);
    ASSERT_NE(shown, "??");
    const Extended value = number_text_value(shown);
    // The last digit shown, as a number.
    const std::string digits = shown.substr(0, shown.find('E'));
    const int decimals = digits.find('.') == std::string::npos
                             ? 0
                             : static_cast<int>(digits.size() - digits.find('.') - 1);
    const int exponent =
        shown.find('E') == std::string::npos ? 0 : std::stoi(shown.substr(shown.find('E') + 1));
    const Extended last_digit = std::pow(10.0L, exponent - decimals);
    EXPECT_LE(std::abs(value - exact), last_digit) << shown << " " << static_cast<double>(exact);
    cut += shown != significant_text(results.solved.determinant.real());
  }
  EXPECT_GT(cut, 20);
}

}  // namespace
}  // namespace orvalto::linalg::algebra
