/*
 * Turns the text of a problem into its results or a Failure. Quadrics go straight to the
 * transformation to principal axes; other kinds have their entries evaluated and the system
 * eliminated, and real square coefficients also get eigenvalue data and an error bound for the
 * determinant. Entries are read with the p and q that stand in FormulaVariables, which the error
 * bound changes for a moment and puts back.
 */
#include "chapters/linalg/algebra/evaluation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chapters/linalg/algebra/complex_entry.h"
#include "chapters/linalg/algebra/exact_entries.h"
#include "engine/formula/formula.h"
#include "engine/numeric/exact_number.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/parameters.h"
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
  // Both outcomes come back as no axes; the flag tells a numeric failure from coefficients that
  // describe no quadric.
  return NumericFailureFlag ? Failure::NumberDomain : Failure::NoQuadric;
}

// A kernel of dimension k makes x^k a factor of the characteristic polynomial. Whatever stands
// below that power is rounding, and would contradict the rank and the determinant.
EigenData eigen_data(const MatrixResults& results) {
  const std::optional<WholeSystem>& whole = results.system.whole;
  // Whole coefficients with their common denominator are handed over where they exist, else the
  // pivot rule that belongs to the system.
  EigenData eigen =
      whole ? eigen_solve(results.real_matrix(), whole->coefficients, whole->denominator)
            : eigen_solve(results.real_matrix(), pivot_rule(results.system));
  // The coefficients start with the lowest power. A 3 by 3 matrix of rank 1 has a kernel of
  // dimension 2, so the constant and the coefficient of x become 0.
  std::fill_n(eigen.characteristic_polynomial.begin(), results.kernel_dimension(), 0);
  return eigen;
}

// Of the elimination in extended precision: many times its unit, for the growth of the pivots.
constexpr Extended ARITHMETIC_ERROR = 0x1p-60L;

// By Jacobi's formula a change dA moves det(A) by det(A) * trace(A^-1 dA). The change that the
// rounding of a parameter makes is found by moving it to the next stored value.
Extended parameter_error(const ProblemText& text, const RealMatrix& matrix,
                         const RealMatrix& inverse, char letter) {
  const Real6 kept = FormulaVariables[letter];
  // A factor would leave 0 where it is, so a zero parameter is moved by a fixed small step
  // instead.
  FormulaVariables[letter] =
      (Extended{kept} == 0 ? REAL6_ROUNDING : Extended{kept} * (1 + 2 * REAL6_ROUNDING));
  const std::optional<LinearSystem> moved = evaluate_entries(text);
  // Put back before the failure test, as an early return would otherwise leave the moved value to
  // all later evaluations.
  FormulaVariables[letter] = kept;
  if (!moved) return std::numeric_limits<Extended>::infinity();
  Extended trace = 0;
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j) {
      // The indices of the inverse are swapped because the trace of a product pairs row j of one
      // matrix with column j of the other. The factor det(A) is left out, so the result is
      // relative to the determinant.
      trace += inverse(j, i) * (moved->coefficients(i, j).real() - matrix(i, j));
    }
  }
  return std::abs(trace);
}

Extended determinant_error(const ProblemText& text, const MatrixResults& results) {
  // Whole entries count as free of rounding, and without an inverse there is nothing to estimate
  // with.
  if (results.system.whole || !results.eigen || !results.eigen->inverse) return 0;
  const RealMatrix matrix = results.real_matrix();
  const RealMatrix& inverse = *results.eigen->inverse;
  // Each entry and each step of the elimination rounds; their effects add up at most to this.
  Extended sensitivity = 0;
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j)
      sensitivity += std::abs(matrix(i, j) * inverse(j, i));
  }
  // For the 2 by 2 unit matrix the sensitivity is 2, which gives 2 * 2 * 2^-60 = 2^-58.
  Extended error = matrix.rows() * sensitivity * ARITHMETIC_ERROR;
  const ParameterSet parameters = parameters_in_rows(text.rows);
  if (parameters.p) error += parameter_error(text, matrix, inverse, 'P');
  if (parameters.q) error += parameter_error(text, matrix, inverse, 'Q');
  return error;
}

Results evaluate_matrix(const ProblemText& text) {
  const bool complex = is_complex(text);
  // The larger of the two dimensions counts, and complex entries have a limit of their own.
  if (std::max(text.row_count(), column_count(text)) > (complex ? MAX_COMPLEX_SIZE : MAX_SIZE)) {
    return Failure::TooLarge;
  }
  const std::optional<LinearSystem> system = evaluate_entries(text);
  if (!system) return Failure::NumberDomain;

  MatrixResults results{*system, gauss_solve(*system)};
  if (complex || results.rows() != results.columns()) return results;
  // The eigenvalue data must be in place before determinant_error runs, which takes the inverse
  // from it and returns 0 when there is none.
  const EigenData& eigen = results.eigen.emplace(eigen_data(results));
  if (!in_number_domain(eigen.characteristic_polynomial)) return Failure::NumberDomain;
  results.determinant_error = determinant_error(text, results);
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
    // With 3 columns, entries 0 to 2 of a row are coefficients and entry 3 is the right side.
    int j = 0;
    for (const std::string& entry : split_row(rows[i])) {
      // Only a system may hold i; in a matrix it makes the evaluation fail.
      if (!text.is_system() && has_imaginary_unit(entry)) return std::nullopt;
      const std::optional<ComplexNumber> value = evaluate_complex_entry(entry);
      if (!value) return std::nullopt;
      (j < columns ? system.coefficients(i, j) : system.right_sides[i]) = *value;
      ++j;
    }
  }
  // A parameter's value is already rounded and a complex entry has no whole form here, so either
  // leaves the system without one.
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

// The limit is that of a double, though Extended may reach further. A NaN fails the comparison and
// so counts as outside.
bool in_number_domain(std::span<const Extended> values) {
  return std::ranges::all_of(
      values, [](Extended value) { return std::abs(value) <= std::numeric_limits<double>::max(); });
}

}  // namespace orvalto::linalg::algebra
