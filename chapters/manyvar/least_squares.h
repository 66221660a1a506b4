// Linear least squares by the normal equations, and the linear statement that is solved with them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chapters/manyvar/state.h"
#include "engine/numeric/matrix.h"

namespace orvalto::manyvar {

// For the combination of the columns that comes closest to a target.
class NormalEquations {
 public:
  explicit NormalEquations(std::vector<Vector> columns);

  // The columns' factors; nothing when the columns are collinear. A damping shortens the solution
  // and makes any system solvable; at 1 it weighs as much as the columns do.
  std::optional<Vector> solve(const Vector& target, Extended damping = 0) const;
  // The target less this combination of the columns.
  Vector remainder(Vector target, const Vector& factors) const;
  // Whether no column is nearly a combination of the others.
  bool are_independent() const;

 private:
  std::vector<Vector> columns_;
  Vector lengths_;
  RealMatrix matrix_;  // of the columns scaled to length 1
};

enum class LinearFit : std::uint8_t { Solved, Collinear, OutOfRange };

// Fits the state's statement to its points; when it is Solved, the unknowns hold the coefficients.
LinearFit solve_normal_equations(ManyVarState& state);

}  // namespace orvalto::manyvar
