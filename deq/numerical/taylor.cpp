#include "deq/numerical/taylor.h"

#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

// Finds y, y', y'', ... at the point in FormulaVariables by the chain rule. The variables of the
// right side f are x, y, y', ...: the columns 0 to `order`.
class DerivativeFinder {
 public:
  DerivativeFinder(const Row& start, int order)
      : order_(order), values_(start.y.begin(), start.y.begin() + order) {}

  std::vector<Extended> find(std::string_view f) {
    if (add(formula_value(f)) && add(total_derivative(f, 1))) add(second_total_derivative(f));
    return values_;
  }

 private:
  bool add(std::optional<Extended> value) {
    if (!value || !fits_real6(*value)) return false;
    values_.push_back(*value);
    return true;
  }

  // The first or second derivative by x of the variable of a column.
  Extended rate_of(int column, int times) const {
    if (column == 0) return times == 1 ? 1 : 0;
    return values_[column - 1 + times];
  }

  // The sum of the partial derivatives of g, each weighted with a rate of its variable.
  std::optional<Extended> total_derivative(std::string_view g, int times) const {
    Extended sum = 0;
    for (int column = 0; column <= order_; ++column) {
      const auto partial = partial_derivative(g, column);
      const auto value = partial ? formula_value(*partial) : std::nullopt;
      if (!value) return std::nullopt;
      sum += *value * rate_of(column, times);
    }
    return sum;
  }

  std::optional<Extended> second_total_derivative(std::string_view f) const {
    std::optional<Extended> sum = total_derivative(f, 2);
    for (int column = 0; sum && column <= order_; ++column) {
      const auto partial = partial_derivative(f, column);
      const auto change = partial ? total_derivative(*partial, 1) : std::nullopt;
      if (!change) return std::nullopt;
      *sum += *change * rate_of(column, 1);
    }
    return sum;
  }

  int order_;
  std::vector<Extended> values_;
};

}  // namespace

std::optional<TaylorPolynomial> taylor_polynomial(const OdeProblem& problem, const Row& start) {
  const std::vector<CompiledFormula> right_sides = given_right_sides(problem);
  if (right_sides.empty()) return std::nullopt;
  set_formula_variables(start);

  TaylorPolynomial taylor{start.x, {}};
  Extended factorial = 1;
  for (const Extended derivative : DerivativeFinder(start, problem.order).find(right_sides[0])) {
    taylor.coefficients.push_back(derivative / factorial);
    factorial *= taylor.degree() + 1;
  }
  if (taylor.degree() == 0) return std::nullopt;
  return taylor;
}

std::string taylor_text(const TaylorPolynomial& taylor, std::string_view initial_value) {
  std::string base = "x";
  append_term(base, format_number(-taylor.centre));

  if (initial_value.starts_with('+')) initial_value.remove_prefix(1);
  std::string text(taylor.coefficients.front() == 0 ? "" : initial_value);
  for (int power = 1; power <= taylor.degree(); ++power) {
    append_term(text, format_number(taylor.coefficients[power]),
                power_text(as_operand(base), power));
  }
  return sum_or_zero(text);
}

}  // namespace orvalto::deq
