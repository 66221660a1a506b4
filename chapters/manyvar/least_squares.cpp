#include "chapters/manyvar/least_squares.h"

#include <algorithm>
#include <utility>

#include "chapters/manyvar/objective.h"
#include "engine/numeric/elimination.h"

namespace orvalto::manyvar {
namespace {

// Some hundred times the rounding noise of a sum over all points.
constexpr PivotRule COLLINEARITY{.relative_bound = 1e-16L};
// Far below what the hardest reference fits have at their minimum (1e-7), and far above the
// rounding noise of the sums (1e-17).
constexpr PivotRule INDEPENDENCE{.relative_bound = 1e-12L};
// The normal equations square the condition of a problem. Solving again for what the solution
// leaves over wins the lost digits back.
constexpr int SOLUTION_ROUNDS = 6;

}  // namespace

NormalEquations::NormalEquations(std::vector<Vector> columns) : columns_(std::move(columns)) {
  for (const Vector& column : columns_) {
    const Extended length = length_of(column);
    lengths_.push_back(length > 0 ? length : 1);
  }
  const int size = static_cast<int>(columns_.size());
  matrix_ = RealMatrix(size, size);
  for (int i = 0; i < size; ++i) {
    for (int j = i; j < size; ++j) {
      matrix_(i, j) = matrix_(j, i) = dot(columns_[i], columns_[j]) / (lengths_[i] * lengths_[j]);
    }
  }
}

std::optional<Vector> NormalEquations::solve(const Vector& target, Extended damping) const {
  RealMatrix matrix = matrix_;
  Vector right_side;
  for (int i = 0; i < matrix.rows(); ++i) {
    matrix(i, i) += damping;
    right_side.push_back(dot(columns_[i], target) / lengths_[i]);
  }
  std::optional<Vector> factors = solve_regular_system(matrix, right_side, COLLINEARITY);
  for (int i = 0; factors && i < matrix.rows(); ++i) (*factors)[i] /= lengths_[i];
  return factors;
}

bool NormalEquations::are_independent() const {
  return solve_regular_system(matrix_, Vector(matrix_.rows(), 1), INDEPENDENCE).has_value();
}

Vector NormalEquations::remainder(Vector target, const Vector& factors) const {
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    for (std::size_t i = 0; i < target.size(); ++i) target[i] -= factors[k] * columns_[k][i];
  }
  return target;
}

LinearFit solve_normal_equations(ManyVarState& state) {
  const std::vector<CompiledFormula>& terms = state.statement.terms;
  std::vector<Vector> columns(terms.size());
  Vector target;
  for (const DataPoint& point : state.points) {
    FormulaVariables['X'] = point.x;
    const std::optional<Vector> row = values_of(terms);
    const Value observed = observed_value(state, point);
    if (!row || !observed) return LinearFit::OutOfRange;
    for (std::size_t k = 0; k < terms.size(); ++k) columns[k].push_back((*row)[k]);
    target.push_back(*observed);
  }

  const NormalEquations equations(std::move(columns));
  Vector coefficients(terms.size());
  for (int round = 0; round < SOLUTION_ROUNDS; ++round) {
    const auto correction = equations.solve(equations.remainder(target, coefficients));
    if (!correction) return LinearFit::Collinear;
    for (std::size_t k = 0; k < terms.size(); ++k) coefficients[k] += (*correction)[k];
  }
  state.unknowns.assign(coefficients.begin(), coefficients.end());
  return objective_value(state, state.unknowns) ? LinearFit::Solved : LinearFit::OutOfRange;
}

}  // namespace orvalto::manyvar
