// Dense matrices of real or complex numbers. Rows and columns count from 0.
#pragma once

#include <complex>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/real6.h"

namespace orvalto {

using ComplexNumber = std::complex<Extended>;

template <class Number>
class Matrix {
 public:
  Matrix() = default;
  // All entries are 0.
  Matrix(int rows, int columns) : rows_(rows), columns_(columns), entries_(rows * columns) {}
  // Row by row; the rows must be equally long.
  Matrix(std::initializer_list<std::initializer_list<Number>> rows) : rows_(rows.size()) {
    for (const auto& row : rows) {
      columns_ = row.size();
      entries_.insert(entries_.end(), row);
    }
  }

  static Matrix unit(int size) {
    Matrix result(size, size);
    for (int i = 0; i < size; ++i) result(i, i) = Number(1);
    return result;
  }

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  Number& operator()(int row, int column) { return entries_[row * columns_ + column]; }
  const Number& operator()(int row, int column) const { return entries_[row * columns_ + column]; }

  // All entries, row by row.
  std::span<Number> entries() { return entries_; }
  std::span<const Number> entries() const { return entries_; }

  bool is_symmetric() const {
    if (rows_ != columns_) return false;
    for (int i = 0; i < rows_; ++i) {
      for (int j = 0; j < i; ++j) {
        if ((*this)(i, j) != (*this)(j, i)) return false;
      }
    }
    return true;
  }

  bool operator==(const Matrix&) const = default;

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<Number> entries_;
};

using RealMatrix = Matrix<Extended>;
using ComplexMatrix = Matrix<ComplexNumber>;

// The left factor must have as many columns as the right one has rows.
template <class Number>
Matrix<Number> operator*(const Matrix<Number>& left, const Matrix<Number>& right) {
  Matrix<Number> product(left.rows(), right.columns());
  for (int i = 0; i < left.rows(); ++i) {
    for (int j = 0; j < right.columns(); ++j) {
      for (int k = 0; k < left.columns(); ++k) product(i, j) += left(i, k) * right(k, j);
    }
  }
  return product;
}

template <class Number>
std::vector<Number> operator*(const Matrix<Number>& matrix, const std::vector<Number>& vector) {
  std::vector<Number> image(matrix.rows());
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j) image[i] += matrix(i, j) * vector[j];
  }
  return image;
}

}  // namespace orvalto
