/*
 * Solves linear systems in one of two ways. Where a system carries its whole-number form, rank,
 * determinant and solution come from that; otherwise a floating-point elimination finds them, with
 * pivot_rule deciding what counts as 0. gauss_solve lets the pivots choose the free variables,
 * solve_in_terms_of is told them, and named_variables reads such a choice from a typed answer.
 */
#include "chapters/linalg/algebra/general_solution.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/text.h"

namespace orvalto::linalg::algebra {
namespace {

// Of the largest coefficient: a thousand times what extended arithmetic may leave.
constexpr Extended FINEST_PIVOT_BOUND = 1e-16L;

// The first rank() entries of the column order are the pivot columns, and the rest are the free
// variables: rank 2 with order 2, 0, 1 leaves variable 1 free. Without a particular solution there
// is none at all, whatever the null space holds.
std::optional<GeneralSolution> general_solution(const Elimination<ComplexNumber>& elimination,
                                                const ComplexVector& right_sides) {
  const std::optional<ComplexVector> particular = elimination.solve(right_sides);
  if (!particular) return std::nullopt;
  const std::vector<int>& order = elimination.column_order();
  return GeneralSolution{
      *particular, {order.begin() + elimination.rank(), order.end()}, elimination.null_space()};
}

// The other variables in rising order, then the free ones.
std::vector<int> order_ending_with(const std::vector<int>& free_variables, int unknowns) {
  // With four unknowns and the free variables 2, 0 the order is 1, 3, 2, 0.
  std::vector<int> order(unknowns);
  std::iota(order.begin(), order.end(), 0);
  for (const int variable : free_variables) std::erase(order, variable);
  order.insert(order.end(), free_variables.begin(), free_variables.end());
  return order;
}

ComplexMatrix with_columns_in(const std::vector<int>& order, const ComplexMatrix& matrix) {
  ComplexMatrix result(matrix.rows(), matrix.columns());
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j) result(i, j) = matrix(i, order[j]);
  }
  return result;
}

// Undoes with_columns_in for a solution: the value at place j belongs to variable order[j]. The
// copy is needed because x is overwritten while it is still being read.
void put_back_from(const std::vector<int>& order, ComplexVector& x) {
  const ComplexVector ordered = x;
  for (std::size_t j = 0; j < order.size(); ++j) x[order[j]] = ordered[j];
}

Extended largest_magnitude(const ComplexMatrix& matrix) {
  Extended largest = 0;
  for (const ComplexNumber& entry : matrix.entries()) largest = std::max(largest, std::abs(entry));
  return largest;
}

ComplexVector complex_vector(const std::vector<Extended>& values) {
  return {values.begin(), values.end()};
}

// The solution of the system held exactly, in terms of these free variables.
std::optional<GeneralSolution> whole_solution(const WholeSystem& whole,
                                              const std::vector<int>& free_variables,
                                              bool& possible) {
  const std::optional<WholeSolution> solved =
      whole_solve(whole.coefficients, whole.right_sides, free_variables);
  // Tells two failures apart: not possible means that these variables cannot be the free ones,
  // while possible without a result means that the equations contradict each other.
  possible = solved.has_value();
  if (!solved || !solved->particular) return std::nullopt;
  GeneralSolution solution{complex_vector(*solved->particular), free_variables, {}};
  for (const std::vector<Extended>& direction : solved->directions) {
    solution.directions.push_back(complex_vector(direction));
  }
  return solution;
}

// Exact rank, determinant and solution. The free variables are those that complete pivoting leaves
// once it stops at the exact rank, where the other columns are regular; else the first ones that
// are.
SolvedSystem whole_gauss_solve(const LinearSystem& system) {
  const WholeSystem& whole = *system.whole;
  const int rank = whole_rank(whole.coefficients);
  // This elimination only suggests an order of columns. With a bound of 0 it is the exact rank
  // that stops it, not a tolerance.
  const Elimination elimination(system.coefficients, {.relative_bound = 0, .max_rank = rank});
  const std::vector<int>& order = elimination.column_order();
  std::vector<int> free_variables(order.begin() + rank, order.end());
  bool possible = false;
  std::optional<GeneralSolution> solution = whole_solution(whole, free_variables, possible);
  // Another choice is tried only when this one cannot be free; a contradiction would remain under
  // any choice.
  if (!possible) {
    free_variables = whole_free_columns(whole.coefficients);
    solution = whole_solution(whole, free_variables, possible);
  }
  const int n = whole.coefficients.rows();
  ComplexNumber determinant;
  if (n == whole.coefficients.columns() && rank == n) {
    // Each of the n rows was multiplied by the denominator, so the determinant is too large by its
    // n-th power. For 1/2 and 1/3 on the diagonal the whole matrix holds 3 and 2 over 6, and 6 /
    // 36 gives 1/6.
    determinant = whole_determinant(whole.coefficients) /
                  std::pow(static_cast<Extended>(whole.denominator), n);
  }
  return {rank, determinant, solution};
}

}  // namespace

PivotRule pivot_rule(const LinearSystem& system) {
  PivotRule rule;
  const Extended largest = largest_magnitude(system.coefficients);
  if (!system.has_rounded_entries && largest > 1) {
    // The bound is a share of the largest coefficient, so dividing by that keeps the absolute
    // limit at 1e-10: a largest of 1e4 gives 1e-14. From 1e6 on the finest bound takes over, and
    // 1e8 gives 1e-16, a limit of 1e-8.
    rule.relative_bound = std::max(rule.relative_bound / largest, FINEST_PIVOT_BOUND);
  }
  return rule;
}

SolvedSystem gauss_solve(const LinearSystem& system) {
  if (system.whole) return whole_gauss_solve(system);
  const Elimination elimination(system.coefficients, pivot_rule(system));
  return {elimination.rank(), elimination.determinant(),
          general_solution(elimination, system.right_sides)};
}

std::optional<GeneralSolution> solve_in_terms_of(const LinearSystem& system,
                                                 const std::vector<int>& free_variables) {
  if (system.whole) {
    bool possible = false;
    return whole_solution(*system.whole, free_variables, possible);
  }
  const int unknowns = system.coefficients.columns();
  const std::vector<int> order = order_ending_with(free_variables, unknowns);
  PivotRule rule = pivot_rule(system);
  // Pivots may come only from the columns in front, so the named variables at the end stay free.
  rule.pivot_columns = unknowns - static_cast<int>(free_variables.size());
  // What is 0 is judged by the whole matrix, not only by the columns that may give a pivot.
  rule.absolute_bound = rule.relative_bound * largest_magnitude(system.coefficients);
  const Elimination elimination(with_columns_in(order, system.coefficients), rule);
  // Too few pivots mean that the other variables are not fixed by the named ones. If x1 = 3 is the
  // only equation in two unknowns and x1 is to be free, the column of x2 offers no pivot, and the
  // rank 0 is below 1.
  if (elimination.rank() < rule.pivot_columns) return std::nullopt;

  std::optional<GeneralSolution> solution = general_solution(elimination, system.right_sides);
  if (!solution) return std::nullopt;
  // The elimination counts in moved columns, so its variable numbers are replaced and its vectors
  // put back into the original order.
  solution->free_variables = free_variables;
  put_back_from(order, solution->particular);
  for (ComplexVector& direction : solution->directions) put_back_from(order, direction);
  return solution;
}

std::optional<std::vector<int>> named_variables(std::string_view answer, int unknowns, int wanted) {
  constexpr int TEN = 10;
  std::vector<int> variables;
  for (; !answer.empty(); answer.remove_prefix(1)) {
    // Only with ten unknowns is "10" one number; its 0 is met again in the next round and skipped
    // as below 1. Letters, spaces and numbers out of range are skipped as well, so "x2, x3" gives
    // 2, 1 counted from 0.
    const int number = unknowns == TEN && answer.starts_with("10") ? TEN : answer.front() - '0';
    if (!is_digit(answer.front()) || number < 1 || number > unknowns) continue;
    // A variable named twice spoils the answer, even if enough different ones are named.
    if (std::ranges::count(variables, number - 1) > 0) return std::nullopt;
    variables.insert(variables.begin(), number - 1);
  }
  if (std::ssize(variables) != wanted) return std::nullopt;
  return variables;
}

}  // namespace orvalto::linalg::algebra
