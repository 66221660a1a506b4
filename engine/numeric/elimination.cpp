/*
 * Reduces a matrix once by exchanging rows and columns and subtracting multiples of the pivot row,
 * then answers questions from the stored result. The constructor does all the elimination; the
 * queries only read it, with row_order_ and column_order_ translating pivot positions into the
 * caller's numbering. A solution goes forward through the row factors, back through the upper
 * triangle, and is then tested in the untouched matrix_ against the equations that gave no pivot.
 */
#include "engine/numeric/elimination.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace orvalto {
namespace {

// What the arithmetic itself may leave in any equation, as a fraction of the largest term of all.
constexpr Extended ROUNDING_NOISE = 0x1p-56L;

Extended magnitude(Extended value) {
  return std::abs(value);
}
Extended magnitude(ComplexNumber value) {
  return std::abs(value.real()) + std::abs(value.imag());
}

std::vector<int> natural_order(int count) {
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  return order;
}

struct Pivot {
  int row = 0;
  int column = 0;
  Extended size = 0;
};

// The strict comparison keeps the first of equal entries and passes over zeros, so a remainder
// that is all 0 or used up gives size 0.
template <class Number>
Pivot largest_remaining(const Matrix<Number>& matrix, int step, int columns) {
  Pivot pivot;
  for (int i = step; i < matrix.rows(); ++i) {
    for (int j = step; j < columns; ++j) {
      const Extended size = magnitude(matrix(i, j));
      if (size > pivot.size) pivot = {i, j, size};
    }
  }
  return pivot;
}

}  // namespace

// matrix_ stays as it was given, for the residues in satisfies_other_rows. rank_ grows only after
// a pivot is accepted.
template <class Number>
Elimination<Number>::Elimination(Matrix<Number> matrix, const PivotRule& rule)
    : matrix_(std::move(matrix)),
      reduced_(matrix_),
      row_order_(natural_order(matrix_.rows())),
      column_order_(natural_order(matrix_.columns())),
      relative_bound_(rule.relative_bound) {
  while (rank_ < rule.max_rank && take_next_pivot(rule)) eliminate_below(rank_++);
}

template <class Number>
bool Elimination<Number>::take_next_pivot(const PivotRule& rule) {
  const int step = rank_;
  const Pivot pivot =
      largest_remaining(reduced_, step, std::min(rule.pivot_columns, reduced_.columns()));
  if (step == 0) pivot_scale_ = pivot.size;
  // With the default rule and a first pivot of 4, a later pivot below 4e-10 ends the elimination.
  // The separate test for 0 matters when both bounds are 0, since then no size is below the bound.
  const Extended bound = std::max(rule.relative_bound * pivot_scale_, rule.absolute_bound);
  if (pivot.size == 0 || pivot.size < bound) return false;

  if (pivot.column != step) {
    // The finished pivot rows are exchanged too, so that column_order_ holds for the whole upper
    // triangle. The factors stand left of step and stay put.
    for (int i = 0; i < reduced_.rows(); ++i) {
      std::swap(reduced_(i, step), reduced_(i, pivot.column));
    }
    std::swap(column_order_[step], column_order_[pivot.column]);
    odd_exchanges_ = !odd_exchanges_;
  }
  if (pivot.row != step) {
    // The factors left of step move with their row, so solve_pivot_rows can pair them with
    // right_side[row_order_[i]].
    for (int j = 0; j < reduced_.columns(); ++j) {
      std::swap(reduced_(step, j), reduced_(pivot.row, j));
    }
    std::swap(row_order_[step], row_order_[pivot.row]);
    odd_exchanges_ = !odd_exchanges_;
  }
  return true;
}

template <class Number>
void Elimination<Number>::eliminate_below(int step) {
  for (int i = step + 1; i < reduced_.rows(); ++i) {
    // The quotient is kept where the entry would become 0, so that later right sides can repeat
    // the row operations.
    const Number factor = reduced_(i, step) /= reduced_(step, step);
    for (int j = step + 1; j < reduced_.columns(); ++j) {
      reduced_(i, j) -= factor * reduced_(step, j);
    }
  }
}

// For {{1, 2}, {3, 4}} the pivot 4 takes one column and one row exchange, which leaves the sign at
// +1. The second pivot is 1 - 0.5 * 3 = -0.5, and the product is -2.
template <class Number>
Number Elimination<Number>::determinant() const {
  if (!is_regular()) return 0;
  Number product = odd_exchanges_ ? -1 : 1;
  for (int i = 0; i < rank_; ++i) product *= reduced_(i, i);
  return product;
}

// Fills in the bound variables of x, whose free variables are given.
template <class Number>
void Elimination<Number>::substitute_back(const Vector& reduced_side, Vector& x) const {
  for (int i = rank_ - 1; i >= 0; --i) {
    Number rest = reduced_side[i];
    for (int j = i + 1; j < reduced_.columns(); ++j) rest -= reduced_(i, j) * x[column_order_[j]];
    x[column_order_[i]] = rest / reduced_(i, i);
  }
}

template <class Number>
auto Elimination<Number>::solve_pivot_rows(const Vector& right_side) const -> Vector {
  Vector reduced_side(rank_);
  for (int i = 0; i < rank_; ++i) {
    reduced_side[i] = right_side[row_order_[i]];
    for (int j = 0; j < i; ++j) reduced_side[i] -= reduced_(i, j) * reduced_side[j];
  }
  Vector x(matrix_.columns());
  substitute_back(reduced_side, x);
  return x;
}

// An equation without a pivot holds when its residue is 0 by the measure of the matrix or of its
// own terms, so that large right sides do not turn rounding into a contradiction.
template <class Number>
bool Elimination<Number>::satisfies_other_rows(const Vector& x, const Vector& right_side) const {
  Extended largest_term = 0;
  for (const Number& value : x) {
    largest_term = std::max(largest_term, pivot_scale_ * magnitude(value));
  }
  for (int i = rank_; i < matrix_.rows(); ++i) {
    const int row = row_order_[i];
    Number residue = right_side[row];
    Extended size = pivot_scale_;
    for (int j = 0; j < matrix_.columns(); ++j) {
      const Number term = matrix_(row, j) * x[j];
      residue -= term;
      size = std::max(size, magnitude(term));
    }
    if (magnitude(residue) > relative_bound_ * size + ROUNDING_NOISE * largest_term) return false;
  }
  return true;
}

template <class Number>
auto Elimination<Number>::solve(const Vector& right_side) const -> std::optional<Vector> {
  Vector x = solve_pivot_rows(right_side);
  if (!satisfies_other_rows(x, right_side)) return std::nullopt;
  return x;
}

// {{1, 2}} has its pivot in column 1. The free variable 0 is set to 1, and the bound one becomes
// (0 - 1 * 1) / 2 = -0.5.
template <class Number>
auto Elimination<Number>::null_space() const -> std::vector<Vector> {
  std::vector<Vector> basis;
  for (int position = rank_; position < matrix_.columns(); ++position) {
    Vector& x = basis.emplace_back(matrix_.columns());
    x[column_order_[position]] = 1;
    substitute_back(Vector(rank_), x);
  }
  return basis;
}

template <class Number>
std::optional<Matrix<Number>> Elimination<Number>::inverse() const {
  if (!is_regular()) return std::nullopt;
  Matrix<Number> result(rank_, rank_);
  for (int j = 0; j < rank_; ++j) {
    Vector unit(rank_);
    unit[j] = 1;
    // A regular matrix has no rows without a pivot, so there is nothing for satisfies_other_rows
    // to check.
    const Vector column = solve_pivot_rows(unit);
    for (int i = 0; i < rank_; ++i) result(i, j) = column[i];
  }
  return result;
}

template class Elimination<Extended>;
template class Elimination<ComplexNumber>;

}  // namespace orvalto
