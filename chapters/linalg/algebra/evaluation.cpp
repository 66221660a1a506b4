#include "chapters/linalg/algebra/evaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chapters/linalg/algebra/complex_entry.h"
#include "chapters/linalg/algebra/exact_entries.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::linalg::algebra {
namespace {

Results evaluate_quadric(const ProblemText& text) {
  QuadricCoefficients coefficients{};
  for (int k = 0; k < QUADRIC_COEFFICIENTS; ++k) {
    const std::optional<Extended> value = evaluate_term(text.rows[k]);
    if (!value) return Failure::NumberDomain;
    coefficients[k] = *value;
  }
  if (const auto axes = transform_to_principal_axes(coefficients)) return *axes;
  return NumericFailureFlag ? Failure::NumberDomain : Failure::NoQuadric;
}

// A kernel of dimension k makes x^k a factor of the characteristic polynomial. Whatever stands
// below that power is rounding, and would contradict the rank and the determinant.
EigenData eigen_data(const MatrixResults& results) {
  const std::optional<WholeSystem>& whole = results.system.whole;
  EigenData eigen =
      whole ? eigen_solve(results.real_matrix(), whole->coefficients, whole->denominator)
            : eigen_solve(results.real_matrix(), pivot_rule(results.system));
  std::fill_n(eigen.characteristic_polynomial.begin(), results.kernel_dimension(), 0);
  return eigen;
}

Results evaluate_matrix(const ProblemText& text) {
  const bool complex = is_complex(text);
  if (std::max(text.row_count(), column_count(text)) > (complex ? MAX_COMPLEX_SIZE : MAX_SIZE)) {
    return Failure::TooLarge;
  }
  const std::optional<LinearSystem> system = evaluate_entries(text);
  if (!system) return Failure::NumberDomain;

  MatrixResults results{*system, gauss_solve(*system)};
  if (complex || results.rows() != results.columns()) return results;
  const EigenData& eigen = results.eigen.emplace(eigen_data(results));
  if (!in_number_domain(eigen.characteristic_polynomial)) return Failure::NumberDomain;
  return results;
}

}  // namespace

RealMatrix MatrixResults::real_matrix() const {
  return real_parts(system.coefficients);
}

Results evaluate_linear_algebra_problem(const ProblemText& text) {
  return text.kind == ProblemKind::Quadric ? evaluate_quadric(text) : evaluate_matrix(text);
}

std::optional<LinearSystem> evaluate_entries(const ProblemText& text) {
  const int columns = column_count(text);
  LinearSystem system{ComplexMatrix(text.row_count(), columns), ComplexVector(text.row_count()),
                      parameters_in_rows(text.rows).any()};
  const std::vector<std::string> rows = padded_rows(text);
  for (int i = 0; i < text.row_count(); ++i) {
    int j = 0;
    for (const std::string& entry : split_row(rows[i])) {
      if (!text.is_system() && has_imaginary_unit(entry)) return std::nullopt;
      const std::optional<ComplexNumber> value = evaluate_complex_entry(entry);
      if (!value) return std::nullopt;
      (j < columns ? system.coefficients(i, j) : system.right_sides[i]) = *value;
      ++j;
    }
  }
  if (!system.has_rounded_entries && !is_complex(text)) {
    system.whole = whole_system(text, system.coefficients, system.right_sides);
  }
  return system;
}

RealMatrix real_parts(const ComplexMatrix& matrix) {
  RealMatrix result(matrix.rows(), matrix.columns());
  std::ranges::transform(matrix.entries(), result.entries().begin(),
                         [](const ComplexNumber& entry) { return entry.real(); });
  return result;
}

bool in_number_domain(std::span<const Extended> values) {
  return std::ranges::all_of(
      values, [](Extended value) { return std::abs(value) <= std::numeric_limits<double>::max(); });
}

}  // namespace orvalto::linalg::algebra
