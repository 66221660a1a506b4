// Every problem as a system of first order, y' = f(x, y).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "deq/problem.h"

namespace orvalto::deq {

using Components = std::array<Real6, MAX_ORDER>;

// A point of a solution.
struct Row {
  Real6 x;
  Components y{};

  // In the order of COLUMN_LETTERS.
  Real6 column(int index) const { return index == 0 ? x : y[index - 1]; }
};

struct FirstOrderSystem {
  int size = 1;
  // Stores the derivatives at a point; false where they have no value.
  std::function<bool(const Row& point, Components& derivatives)> evaluate_right_sides;
};

// For the present p and q. Nothing when a text of the problem is wrong or a constant coefficient
// has no value.
std::optional<FirstOrderSystem> first_order_system(const OdeProblem& problem);

// The right sides that the user gave for a numerical problem: one for a single equation. None when
// one of them is wrong.
std::vector<CompiledFormula> given_right_sides(const OdeProblem& problem);

// Puts the point into the FormulaVariables X, Y, Z, U, V, W.
void set_formula_variables(const Row& point);

// By the variable of a column; nothing when it cannot be formed.
std::optional<CompiledFormula> partial_derivative(std::string_view compiled, int column);

}  // namespace orvalto::deq
