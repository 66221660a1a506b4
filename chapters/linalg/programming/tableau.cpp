#include "chapters/linalg/programming/tableau.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace orvalto::linalg::programming {
namespace {

// The rounding of a stored p or q, with room for a few operations on it.
constexpr Extended RELATIVE_NOISE = 1e-11L;

// Unit columns stand last in the equations. Taken first they need no arithmetic, and keep the rows
// of idle constraints out of all the others.
std::vector<int> elimination_order(std::span<const int> basis) {
  std::vector<int> order(basis.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, [&](int a, int b) { return basis[a] > basis[b]; });
  return order;
}

void swap_rows(RealMatrix& matrix, int a, int b) {
  for (int j = 0; j < matrix.columns(); ++j) std::swap(matrix(a, j), matrix(b, j));
}

// Makes column k the unit column of row k.
void eliminate(RealMatrix& matrix, int k) {
  const Extended pivot = matrix(k, k);
  for (int j = 0; j < matrix.columns(); ++j) matrix(k, j) /= pivot;
  for (int i = 0; i < matrix.rows(); ++i) {
    const Extended factor = matrix(i, k);
    if (i == k || factor == 0) continue;
    for (int j = 0; j < matrix.columns(); ++j) {
      matrix(i, j) = CancellingSum(matrix(i, j)).add(-factor * matrix(k, j)).value();
    }
  }
}

// The basic columns, and to their right a unit matrix that the elimination turns into their
// inverse.
std::optional<RealMatrix> inverted_basis(const RealMatrix& equations, std::span<const int> basis) {
  const int size = equations.rows();
  RealMatrix work(size, 2 * size);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) work(i, j) = equations(i, basis[j]);
    work(i, size + i) = 1;
  }
  const std::vector<int> order = elimination_order(basis);
  for (auto step = order.begin(); step != order.end(); ++step) {
    const int k = *step;
    const auto magnitude = [&](int row) { return std::abs(work(row, k)); };
    swap_rows(work, k, *std::ranges::max_element(step, order.end(), {}, magnitude));
    if (work(k, k) == 0) return std::nullopt;
    eliminate(work, k);
  }
  return work;
}

}  // namespace

CancellingSum& CancellingSum::add(Extended term) {
  sum_ += term;
  size_ = std::max(size_, std::abs(term));
  return *this;
}

Extended CancellingSum::value() const {
  return std::abs(sum_) <= RELATIVE_NOISE * size_ ? 0 : sum_;
}

std::optional<RealMatrix> tableau_for_basis(const RealMatrix& equations,
                                            std::span<const int> basis) {
  const std::optional<RealMatrix> inverted = inverted_basis(equations, basis);
  if (!inverted) return std::nullopt;
  const int rows = equations.rows();
  RealMatrix tableau(rows, equations.columns());
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < equations.columns(); ++j) {
      CancellingSum entry;
      for (int k = 0; k < rows; ++k) entry.add((*inverted)(i, rows + k) * equations(k, j));
      tableau(i, j) = entry.value();
    }
  }
  for (int k = 0; k < rows; ++k) {
    for (int i = 0; i < rows; ++i) tableau(i, basis[k]) = i == k ? 1 : 0;
  }
  return tableau;
}

}  // namespace orvalto::linalg::programming
