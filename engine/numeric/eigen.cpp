#include "engine/numeric/eigen.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric/characteristic.h"
#include "engine/numeric/root_clusters.h"
#include "engine/numeric/root_search.h"

namespace orvalto {
namespace {

constexpr Extended COEFFICIENT_LIMIT = 1e50L;

// Fractions of the largest entry: what counts as 0 in A - x*I when the entries are exact and when
// they are rounded, and how near two eigenvalues of a rounded matrix must be to count as one. A
// Real6 holds about 12 digits, so an entry of 1e-9 beside 2 is no rounding noise.
constexpr Extended EXACT_PIVOT_BOUND = 1e-15L;
constexpr Extended ROUNDED_PIVOT_BOUND = 1e-10L;
constexpr Extended RELATIVE_RESOLUTION = 1e-10L;
// However large the entries are, eigenvalues that look different stay different.
constexpr Extended COARSEST_RESOLUTION = 1e-7L;

// Rounding must not decide between two components of equal size.
constexpr Extended CLEARLY_LARGER = 1 + 1e-12L;
constexpr Extended SIGNIFICANT_COMPONENT = 1e-3L;

constexpr Extended NEGLIGIBLE_PART = 1e-10L;
constexpr std::size_t MAX_UNROUNDED_EIGENSPACES = 3;
constexpr int VECTOR_DECIMALS = 4;

Extended largest_magnitude(std::span<const Extended> values) {
  Extended largest = 0;
  for (const Extended value : values) largest = std::max(largest, std::abs(value));
  return largest;
}

// Nothing but equal entries on the diagonal.
bool is_scalar_matrix(const RealMatrix& matrix) {
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j) {
      if (matrix(i, j) != (i == j ? matrix(0, 0) : 0)) return false;
    }
  }
  return true;
}

Eigenspace scalar_eigenspace(const RealMatrix& matrix) {
  const int n = matrix.rows();
  std::vector<EigenVector> basis(n, EigenVector(n));
  for (int i = 0; i < n; ++i) basis[i][i] = 1;
  const ComplexNumber value = matrix(0, 0);
  return {value, n, basis, round_root(value, n), basis};
}

bool has_exact_entries(const RealMatrix& matrix) {
  return rounding_error_of(matrix.entries()) == 0;
}

std::optional<std::vector<Root>> eigenvalues(const RealMatrix& matrix,
                                             const ExactPolynomial& characteristic) {
  std::optional<std::vector<Root>> roots = search_roots(characteristic);
  if (!roots) return std::nullopt;
  if (!has_exact_entries(matrix)) {
    const Extended resolution =
        std::min(RELATIVE_RESOLUTION * largest_magnitude(matrix.entries()), COARSEST_RESOLUTION);
    *roots = join_split_roots(characteristic, *roots,
                              {characteristic_noise(matrix, characteristic), resolution});
  }
  sort_roots(*roots, matrix.rows());
  return roots;
}

ComplexMatrix minus_eigenvalue(const RealMatrix& matrix, ComplexNumber eigenvalue) {
  ComplexMatrix result(matrix.rows(), matrix.columns());
  std::ranges::copy(matrix.entries(), result.entries().begin());
  for (int i = 0; i < matrix.rows(); ++i) result(i, i) -= eigenvalue;
  return result;
}

int eigenspace_dimension(const RealMatrix& matrix, const Root& eigenvalue) {
  if (eigenvalue.multiplicity == 1 || matrix.is_symmetric()) return eigenvalue.multiplicity;
  const Extended bound = (has_exact_entries(matrix) ? EXACT_PIVOT_BOUND : ROUNDED_PIVOT_BOUND) *
                         largest_magnitude(matrix.entries());
  const Elimination elimination(minus_eigenvalue(matrix, eigenvalue.value),
                                {.relative_bound = 0, .absolute_bound = bound});
  return std::clamp(matrix.rows() - elimination.rank(), 1, eigenvalue.multiplicity);
}

// Turns the vector so that its last significant component is real, then scales it so that its
// largest real part is 1.
void normalise(EigenVector& vector) {
  Extended length = 0;
  for (const ComplexNumber& component : vector) length = std::max(length, std::abs(component));
  ComplexNumber turn = 1;
  for (const ComplexNumber& component : vector) {
    if (std::abs(component) >= SIGNIFICANT_COMPONENT * length) turn = std::conj(component);
  }
  Extended largest = 0;
  for (ComplexNumber& component : vector) {
    component *= turn;
    if (std::abs(component.real()) > CLEARLY_LARGER * std::abs(largest)) largest = component.real();
  }
  for (ComplexNumber& component : vector) component /= largest;
}

std::vector<EigenVector> eigenspace_basis(const RealMatrix& matrix, const Root& eigenvalue) {
  const int dimension = eigenspace_dimension(matrix, eigenvalue);
  const Elimination elimination(minus_eigenvalue(matrix, eigenvalue.value),
                                {.relative_bound = 0, .max_rank = matrix.rows() - dimension});
  std::vector<EigenVector> basis = elimination.null_space();
  basis.resize(dimension);
  for (EigenVector& vector : basis) normalise(vector);
  return basis;
}

std::vector<EigenVector> shown_basis(std::vector<EigenVector> basis, bool rounded) {
  const auto cleaned = [](Extended part) { return std::abs(part) < NEGLIGIBLE_PART ? 0 : part; };
  for (EigenVector& vector : basis) {
    for (ComplexNumber& component : vector) {
      component = {cleaned(component.real()), cleaned(component.imag())};
      if (rounded) component = round_parts(component, VECTOR_DECIMALS);
    }
  }
  return basis;
}

}  // namespace

EigenData eigen_solve(const RealMatrix& matrix, const PivotRule& rule) {
  const int n = matrix.rows();
  EigenData data;
  NumericFailureFlag = true;
  if (!std::ranges::all_of(matrix.entries(), [](Extended a) { return std::isfinite(a); })) {
    return data;
  }

  data.inverse = Elimination(matrix, rule).inverse();
  const ExactPolynomial characteristic = scaled_characteristic_polynomial(matrix);
  for (const ExactNumber& coefficient : characteristic) {
    data.characteristic_polynomial.push_back(coefficient.rounded() /
                                             characteristic.back().rounded());
  }
  if (largest_magnitude(data.characteristic_polynomial) > COEFFICIENT_LIMIT) return data;

  if (is_scalar_matrix(matrix)) {
    data.is_scalar = true;
    data.eigenspaces.push_back(scalar_eigenspace(matrix));
    NumericFailureFlag = false;
    return data;
  }
  const std::optional<std::vector<Root>> roots = eigenvalues(matrix, characteristic);
  if (!roots) return data;
  for (const Root& root : *roots) {
    const std::vector<EigenVector> basis = eigenspace_basis(matrix, root);
    data.eigenspaces.push_back({root.value, root.multiplicity, basis, round_root(root.value, n),
                                shown_basis(basis, roots->size() > MAX_UNROUNDED_EIGENSPACES)});
  }
  NumericFailureFlag = false;
  return data;
}

}  // namespace orvalto
