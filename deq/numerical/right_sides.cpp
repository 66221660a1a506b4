/*
 * Turns a problem into a function that gives the derivatives at a point, either from compiled
 * formulas or from a matrix with inhomogeneities. Both kinds first put the point into the global
 * FormulaVariables, because the formulas take their arguments from there. Partial derivatives are
 * compiled formulas again, so they can be evaluated or differentiated once more.
 */
#include "deq/numerical/right_sides.h"

#include <algorithm>
#include <cmath>

#include "deq/exact/linear_problem.h"
#include "engine/symbolic/derivative.h"

namespace orvalto::deq {
namespace {

// In a single equation all components but the last have the next one as their derivative. Returns
// the first component whose derivative must be computed.
int copy_lower_derivatives(const Row& point, int size, std::size_t given, Components& derivatives) {
  // For one equation of order 3, given is 1: y[1] and y[2] become the derivatives of components 0
  // and 1, and 2 is returned. A system gives all its equations, so nothing is copied and 0 is
  // returned.
  const int first_given = size - static_cast<int>(given);
  std::copy_n(point.y.begin() + 1, first_given, derivatives.begin());
  return first_given;
}

std::optional<FirstOrderSystem> formula_system(const OdeProblem& problem) {
  const std::vector<CompiledFormula> codes = given_right_sides(problem);
  if (codes.empty()) return std::nullopt;
  const int size = problem.order;
  // The formulas are captured by value, since the function outlives this call.
  const auto evaluate = [codes, size](const Row& point, Components& derivatives) {
    set_formula_variables(point);
    int component = copy_lower_derivatives(point, size, codes.size(), derivatives);
    for (const CompiledFormula& code : codes) {
      derivatives[component++] = evaluate_formula(code);
      if (FormulaErrorFlag) return false;
    }
    return true;
  };
  return FirstOrderSystem{size, evaluate};
}

std::optional<FirstOrderSystem> linear_system(const OdeProblem& problem) {
  const std::optional<RealMatrix> coefficients = coefficient_values(problem);
  if (!coefficients) return std::nullopt;
  const std::vector<CompiledFormula> codes = inhomogeneity_codes(problem);
  // The coefficients of a single equation stand on its left side.
  const int sign = problem.is_system() ? 1 : -1;
  // The coefficients are fixed numbers here, while the inhomogeneities are evaluated anew at each
  // point.
  const auto evaluate = [a = *coefficients, codes, sign](const Row& point,
                                                         Components& derivatives) {
    set_formula_variables(point);
    const int first = copy_lower_derivatives(point, a.columns(), codes.size(), derivatives);
    for (int i = 0; i < a.rows(); ++i) {
      Extended sum = evaluate_formula(codes[i]);
      // For y'' + 3y' + 2y = x at x = 1, y = 1, y' = 0, the sum goes from 1 to -1 and stays there.
      for (int j = 0; j < a.columns(); ++j) sum += sign * a(i, j) * point.y[j];
      if (FormulaErrorFlag || !fits_real6(sum)) return false;
      derivatives[first + i] = sum;
    }
    return true;
  };
  return FirstOrderSystem{problem.order, evaluate};
}

}  // namespace

std::optional<FirstOrderSystem> first_order_system(const OdeProblem& problem) {
  return problem.is_exact() ? linear_system(problem) : formula_system(problem);
}

std::vector<CompiledFormula> given_right_sides(const OdeProblem& problem) {
  std::vector<CompiledFormula> codes;
  // A single equation of order 3 starts at index 2, its highest derivative; a system starts at 0.
  for (int i = problem.order - problem.equation_count(); i < problem.order; ++i) {
    const auto code = compiled_text(problem.allowed_letters(), problem.right_side_texts[i]);
    if (!code) return {};
    codes.push_back(*code);
  }
  return codes;
}

void set_formula_variables(const Row& point) {
  FormulaVariables['X'] = point.x;
  for (int i = 0; i < MAX_ORDER; ++i) FormulaVariables[COMPONENT_LETTERS[i]] = point.y[i];
}

std::optional<CompiledFormula> partial_derivative(std::string_view compiled, int column) {
  CompiledFormula derived;
  differentiate_formula(COLUMN_LETTERS[column], compiled, derived);
  if (DerivativeErrorFlag) return std::nullopt;
  return derived;
}

}  // namespace orvalto::deq
