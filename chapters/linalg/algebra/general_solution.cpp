#include "chapters/linalg/algebra/general_solution.h"

#include <algorithm>
#include <numeric>

#include "platform/text.h"

namespace orvalto::linalg::algebra {
namespace {

// Of the largest coefficient: a thousand times what extended arithmetic may leave.
constexpr Extended FINEST_PIVOT_BOUND = 1e-16L;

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

void put_back_from(const std::vector<int>& order, ComplexVector& x) {
  const ComplexVector ordered = x;
  for (std::size_t j = 0; j < order.size(); ++j) x[order[j]] = ordered[j];
}

Extended largest_magnitude(const ComplexMatrix& matrix) {
  Extended largest = 0;
  for (const ComplexNumber& entry : matrix.entries()) largest = std::max(largest, std::abs(entry));
  return largest;
}

}  // namespace

PivotRule pivot_rule(const LinearSystem& system) {
  PivotRule rule;
  const Extended largest = largest_magnitude(system.coefficients);
  if (!system.has_rounded_entries && largest > 1) {
    rule.relative_bound = std::max(rule.relative_bound / largest, FINEST_PIVOT_BOUND);
  }
  return rule;
}

SolvedSystem gauss_solve(const LinearSystem& system) {
  const Elimination elimination(system.coefficients, pivot_rule(system));
  return {elimination.rank(), elimination.determinant(),
          general_solution(elimination, system.right_sides)};
}

std::optional<GeneralSolution> solve_in_terms_of(const LinearSystem& system,
                                                 const std::vector<int>& free_variables) {
  const int unknowns = system.coefficients.columns();
  const std::vector<int> order = order_ending_with(free_variables, unknowns);
  PivotRule rule = pivot_rule(system);
  rule.pivot_columns = unknowns - static_cast<int>(free_variables.size());
  // What is 0 is judged by the whole matrix, not only by the columns that may give a pivot.
  rule.absolute_bound = rule.relative_bound * largest_magnitude(system.coefficients);
  const Elimination elimination(with_columns_in(order, system.coefficients), rule);
  if (elimination.rank() < rule.pivot_columns) return std::nullopt;

  std::optional<GeneralSolution> solution = general_solution(elimination, system.right_sides);
  if (!solution) return std::nullopt;
  solution->free_variables = free_variables;
  put_back_from(order, solution->particular);
  for (ComplexVector& direction : solution->directions) put_back_from(order, direction);
  return solution;
}

std::optional<std::vector<int>> named_variables(std::string_view answer, int unknowns, int wanted) {
  constexpr int TEN = 10;
  std::vector<int> variables;
  for (; !answer.empty(); answer.remove_prefix(1)) {
    const int number = unknowns == TEN && answer.starts_with("10") ? TEN : answer.front() - '0';
    if (!is_digit(answer.front()) || number < 1 || number > unknowns) continue;
    if (std::ranges::count(variables, number - 1) > 0) return std::nullopt;
    variables.insert(variables.begin(), number - 1);
  }
  if (std::ssize(variables) != wanted) return std::nullopt;
  return variables;
}

}  // namespace orvalto::linalg::algebra
