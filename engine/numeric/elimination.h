// Gaussian elimination with complete pivoting, real and complex, in extended precision.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto {

struct PivotRule {
  // A pivot counts as 0 when it is below this fraction of the first one. Rows and columns are not
  // scaled: a caller whose columns differ in size by nature (powers of x) scales them first.
  Extended relative_bound = 1e-10L;
  // It also counts as 0 below this: for a matrix that may be nothing but rounding noise.
  Extended absolute_bound = 0;
  // Only so many columns from the left may give a pivot; the others are free variables.
  int pivot_columns = std::numeric_limits<int>::max();
  // The elimination stops after so many pivots, whatever is left.
  int max_rank = std::numeric_limits<int>::max();
};

// Eliminates a matrix of any shape once and then answers questions about it. The pivot is the
// entry of largest magnitude (|re| + |im|), the first one row by row among equals.
template <class Number>
class Elimination {
 public:
  using Vector = std::vector<Number>;

  explicit Elimination(Matrix<Number> matrix, const PivotRule& rule = {});

  int rank() const { return rank_; }
  // Square, and of full rank.
  bool is_regular() const { return rank_ == matrix_.rows() && rank_ == matrix_.columns(); }
  // Exactly 0 unless the matrix is regular.
  Number determinant() const;
  // The columns in the order of their pivots: first the rank() bound variables, then the free ones.
  const std::vector<int>& column_order() const { return column_order_; }

  // The solution whose free variables are 0; nothing when the equations contradict each other.
  std::optional<Vector> solve(const Vector& right_side) const;
  // A basis of the kernel. In vector k the free variable column_order()[rank() + k] is 1 and the
  // other free variables are 0.
  std::vector<Vector> null_space() const;
  // Nothing unless the matrix is regular.
  std::optional<Matrix<Number>> inverse() const;

 private:
  bool take_next_pivot(const PivotRule& rule);
  void eliminate_below(int step);
  Vector solve_pivot_rows(const Vector& right_side) const;
  void substitute_back(const Vector& reduced_side, Vector& x) const;
  bool satisfies_other_rows(const Vector& x, const Vector& right_side) const;

  Matrix<Number> matrix_;
  Matrix<Number> reduced_;  // in pivot order; below the diagonal stand the row factors
  std::vector<int> row_order_;
  std::vector<int> column_order_;
  Extended relative_bound_;
  Extended pivot_scale_ = 0;  // the magnitude of the first pivot
  int rank_ = 0;
  bool odd_exchanges_ = false;
};

extern template class Elimination<Extended>;
extern template class Elimination<ComplexNumber>;

// The one solution of a square system; nothing when its matrix is singular.
template <class Number>
std::optional<std::vector<Number>> solve_regular_system(const Matrix<Number>& matrix,
                                                        const std::vector<Number>& right_side,
                                                        const PivotRule& rule = {}) {
  const Elimination<Number> elimination(matrix, rule);
  if (!elimination.is_regular()) return std::nullopt;
  return elimination.solve(right_side);
}

}  // namespace orvalto
