#include "engine/numeric/eigen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
template <class Number>
bool is_scalar_matrix(const Matrix<Number>& matrix) {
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

std::vector<EigenVector> eigenspace_basis(const RealMatrix& matrix, const Root& eigenvalue,
                                          int dimension) {
  const Elimination elimination(minus_eigenvalue(matrix, eigenvalue.value),
                                {.relative_bound = 0, .max_rank = matrix.rows() - dimension});
  std::vector<EigenVector> basis = elimination.null_space();
  basis.resize(dimension);
  for (EigenVector& vector : basis) normalise(vector);
  return basis;
}

std::vector<EigenVector> eigenspace_basis(const RealMatrix& matrix, const Root& eigenvalue) {
  return eigenspace_basis(matrix, eigenvalue, eigenspace_dimension(matrix, eigenvalue));
}

ExactNumber exact_whole(WholeNumber value) {
  constexpr int HALF_BITS = 64;
  const auto high = static_cast<Extended>(value >> HALF_BITS);
  const auto low = static_cast<Extended>(static_cast<std::uint64_t>(value));
  ExactNumber result(low);
  result.add_product(ExactNumber(high), ExactNumber(0x1p64L));
  return result;
}

// Whole numbers beyond this are left to the extended arithmetic.
constexpr Extended LARGEST_WHOLE_EIGENVALUE = 0x1p100L;

// The integer that this root of the integer matrix's polynomial is, if it is one.
std::optional<WholeNumber> whole_root(const ExactPolynomial& characteristic, ComplexNumber root) {
  const Extended nearest = std::rint(root.real());
  if (root.imag() != 0 || std::abs(nearest) > LARGEST_WHOLE_EIGENVALUE) return std::nullopt;
  if (exact_value(characteristic, nearest) != ComplexNumber()) return std::nullopt;
  return static_cast<WholeNumber>(nearest);
}

// p / (x - root), where that leaves no remainder.
std::optional<ExactPolynomial> without_root(const ExactPolynomial& p, const ExactNumber& root) {
  if (p.size() < 2) return std::nullopt;
  ExactPolynomial quotient(p.size() - 1);
  quotient.back() = p.back();
  for (std::size_t k = quotient.size() - 1; k > 0; --k) {
    quotient[k - 1] = p[k];
    quotient[k - 1].add_product(root, quotient[k]);
  }
  ExactNumber remainder = p.front();
  remainder.add_product(root, quotient.front());
  if (!remainder.is_zero()) return std::nullopt;
  return quotient;
}

// A cluster of roots of an integer polynomial is centred on their mean, which lies near the
// integers among them.
constexpr std::array NEIGHBOUR_OFFSETS{0, -1, 1, -2, 2, -3, 3};

// The roots of an integer matrix's polynomial. Roots that agree in about 14 digits count as one,
// and an integer root beside one that differs from it by 1 would be joined with it: so a multiple
// root near an integer that is a root of another multiplicity is divided out, and the rest is
// searched again.
// A root of an integer matrix's polynomial, and the integer that it is, where it is one: two such
// may have the same nearest extended value.
struct WholeRoot {
  Root root;
  std::optional<WholeNumber> integer;
};

std::optional<std::vector<WholeRoot>> whole_eigenvalues(const ExactPolynomial& characteristic) {
  const std::optional<std::vector<Root>> roots = search_roots(characteristic);
  if (!roots) return std::nullopt;
  ExactPolynomial rest = characteristic;
  std::vector<WholeRoot> integer_roots;
  bool joined = false;
  for (const Root& root : *roots) {
    const Extended nearest = std::rint(root.value.real());
    if (root.multiplicity == 1 || root.is_complex() ||
        std::abs(nearest) > LARGEST_WHOLE_EIGENVALUE) {
      continue;
    }
    int found = 0;
    int different = 0;
    for (const int offset : NEIGHBOUR_OFFSETS) {
      const WholeNumber candidate = static_cast<WholeNumber>(nearest) + offset;
      const ExactNumber integer = exact_whole(candidate);
      int multiplicity = 0;
      for (auto quotient = without_root(rest, integer); quotient;
           quotient = without_root(rest, integer)) {
        rest = *std::move(quotient);
        ++multiplicity;
      }
      if (multiplicity > 0) {
        integer_roots.push_back({{static_cast<Extended>(candidate), multiplicity}, candidate});
      }
      found += multiplicity;
      different += multiplicity > 0;
    }
    joined = joined || (found > 0 && (different > 1 || found != root.multiplicity));
  }
  std::optional<std::vector<Root>> others = roots;
  if (joined) {
    others = rest.size() > 1 ? search_roots(rest) : std::vector<Root>{};
    if (!others) return std::nullopt;
  } else {
    integer_roots.clear();
  }
  for (const Root& root : *others) {
    integer_roots.push_back({root, whole_root(characteristic, root.value)});
  }
  return integer_roots;
}

// The eigenspace of an integer eigenvalue of an integer matrix, found without rounding.
std::vector<EigenVector> whole_eigenspace_basis(const WholeMatrix& whole, WholeNumber eigenvalue) {
  WholeMatrix shifted = whole;
  for (int i = 0; i < whole.rows(); ++i) shifted(i, i) -= eigenvalue;
  const std::optional<WholeSolution> kernel =
      whole_solve(shifted, WholeVector(whole.rows()), whole_free_columns(shifted));
  std::vector<EigenVector> basis;
  if (!kernel) return basis;
  for (const std::vector<Extended>& direction : kernel->directions) {
    EigenVector& vector = basis.emplace_back(direction.begin(), direction.end());
    normalise(vector);
  }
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

Eigenspace eigenspace_of(const Root& root, std::vector<EigenVector> basis, int n,
                         std::size_t count) {
  std::vector<EigenVector> shown = shown_basis(basis, count > MAX_UNROUNDED_EIGENSPACES);
  return {root.value, root.multiplicity, std::move(basis), round_root(root.value, n),
          std::move(shown)};
}

// The monic characteristic polynomial from that of the matrix times `scale`; then the eigenspace of
// a scalar matrix. False where the eigen data is complete or cannot be found.
bool start_eigen_data(const RealMatrix& matrix, bool is_scalar,
                      const ExactPolynomial& characteristic, Extended scale, EigenData& data) {
  const int n = matrix.rows();
  for (int k = 0; k <= n; ++k) {
    data.characteristic_polynomial.push_back(
        characteristic[k].rounded() / characteristic.back().rounded() / std::pow(scale, n - k));
  }
  if (largest_magnitude(data.characteristic_polynomial) > COEFFICIENT_LIMIT) return false;
  if (!is_scalar) return true;
  data.is_scalar = true;
  data.eigenspaces.push_back(scalar_eigenspace(matrix));
  NumericFailureFlag = false;
  return false;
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
  if (!start_eigen_data(matrix, is_scalar_matrix(matrix), characteristic, 1, data)) return data;
  const std::optional<std::vector<Root>> roots = eigenvalues(matrix, characteristic);
  if (!roots) return data;
  for (const Root& root : *roots) {
    data.eigenspaces.push_back(
        eigenspace_of(root, eigenspace_basis(matrix, root), n, roots->size()));
  }
  NumericFailureFlag = false;
  return data;
}

EigenData eigen_solve(const RealMatrix& matrix, const WholeMatrix& whole, WholeNumber denominator) {
  const int n = matrix.rows();
  const auto scale = static_cast<Extended>(denominator);
  EigenData data;
  NumericFailureFlag = true;
  if (const std::optional<RealMatrix> inverse = whole_inverse(whole)) {
    RealMatrix& shown = data.inverse.emplace(*inverse);
    for (Extended& entry : shown.entries()) entry *= scale;
  }
  Matrix<ExactNumber> exact(n, n);
  std::ranges::transform(whole.entries(), exact.entries().begin(), exact_whole);
  const ExactPolynomial characteristic = scaled_characteristic_polynomial(exact);
  // Entries that differ only beyond extended precision differ all the same.
  if (!start_eigen_data(matrix, is_scalar_matrix(whole), characteristic, scale, data)) return data;
  const std::optional<std::vector<WholeRoot>> found = whole_eigenvalues(characteristic);
  if (!found) return data;
  std::vector<Root> roots;
  for (const WholeRoot& root : *found) {
    roots.push_back({root.root.value / scale, root.root.multiplicity});
  }
  std::vector<Root> sorted = roots;
  sort_roots(sorted, n);
  std::vector<bool> taken(roots.size());
  for (const Root& root : sorted) {
    std::size_t k = 0;
    while (taken[k] || roots[k].value != root.value || roots[k].multiplicity != root.multiplicity) {
      ++k;
    }
    taken[k] = true;
    const std::optional<WholeNumber>& whole_value = (*found)[k].integer;
    std::vector<EigenVector> basis;
    if (whole_value) {
      basis = whole_eigenspace_basis(whole, *whole_value);
    } else {
      // An eigenvalue that is no whole number has its vectors from rounded arithmetic.
      basis = eigenspace_basis(matrix, root);
    }
    data.eigenspaces.push_back(eigenspace_of(root, std::move(basis), n, roots.size()));
  }
  NumericFailureFlag = false;
  return data;
}

}  // namespace orvalto
