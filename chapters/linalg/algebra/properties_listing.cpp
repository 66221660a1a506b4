/*
 * Lists what is known of a real square matrix: determinant, characteristic polynomial, eigenvalues
 * with their eigenvectors, and the inverse. It depends on the eigen data in the results and writes
 * nothing without them. Whether the matrix is regular is read from the presence of its inverse,
 * and this decides both how an eigenvalue near 0 is shown and whether definiteness is mentioned.
 * The eigenvalue texts are made for the whole list at once, because each must differ from the
 * others.
 */
#include <algorithm>

#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/texts.h"
#include "kit/dialogs/print_file.h"
#include "kit/text/scientific.h"
#include "platform/console.h"

namespace orvalto::linalg::algebra {
namespace {

using Eigenspaces = std::vector<Eigenspace>;

// A regular matrix has no eigenvalue 0, so one that only rounds to it is shown unrounded.
std::string eigenvalue_text(const Eigenspace& space, bool regular) {
  const bool lost = regular && space.shown_value == ComplexNumber();
  if (space.is_complex()) {
    // A complex eigenvalue whose imaginary part rounds to 0 would pass for a real one, so its
    // unrounded value is shown.
    const bool looks_real = space.shown_value.imag() == 0;
    return number_text(looks_real ? space.value : space.shown_value) + "  ";
  }
  return significant_text((lost ? space.value : space.shown_value).real());
}

bool has_twin(const std::vector<std::string>& texts, std::size_t k) {
  // The text itself is among those counted, hence more than 1.
  return std::ranges::count(texts, texts[k]) > 1;
}

// Different eigenvalues must not look alike: real ones that the rounding has made equal get as
// many digits as it takes to tell them apart.
std::vector<std::string> eigenvalue_texts(const Eigenspaces& spaces, bool regular) {
  constexpr int FIRST_DIGITS = 10;
  // Seventeen significant digits tell any two different doubles apart. Values that are still equal
  // as doubles keep equal texts.
  constexpr int MOST_DIGITS = 17;
  std::vector<std::string> texts;
  for (const Eigenspace& space : spaces) texts.push_back(eigenvalue_text(space, regular));
  // Chosen once, before any text changes: the whole group is rewritten in each round, so its
  // members end with the same number of digits even if some differed sooner. Complex eigenvalues
  // are never rewritten.
  std::vector<std::size_t> alike;
  for (std::size_t k = 0; k < spaces.size(); ++k) {
    if (!spaces[k].is_complex() && has_twin(texts, k)) alike.push_back(k);
  }
  for (int digits = FIRST_DIGITS; digits <= MOST_DIGITS && !alike.empty(); ++digits) {
    for (const std::size_t k : alike) {
      const auto value = static_cast<double>(spaces[k].value.real());
      texts[k] = concat(value < 0 ? "-" : "", plain_form(to_scientific(value, digits)));
    }
    if (std::ranges::none_of(alike, [&](std::size_t k) { return has_twin(texts, k); })) break;
  }
  return texts;
}

void list_eigenspace(const Eigenspace& space, std::string_view value, const EigenData& eigen) {
  const int dimension = static_cast<int>(space.basis.size());
  // The line of the eigenvalue, one line for each vector and the blank line at the end.
  PrintFile.keep_together(dimension + 2);
  PrintFile.write_in(Colour::Red, " Eigenvalue: ");
  PrintFile.write_text(value);
  list_line("  Multiplicity: ", concat(space.multiplicity));
  std::string label = dimension > 1 ? " Eigenvectors:" : " Eigenvector:";
  // For a multiple of the unit matrix every vector but 0 is an eigenvector, so the whole space is
  // named instead of a basis.
  if (eigen.is_scalar) {
    list_line(label, concat(" Characteristic manifold: R", dimension));
  } else {
    for (int k = 0; k < dimension; ++k) {
      list_line(label, concat(' ', vector_text(space.shown_basis[k]), "*c", k + 1));
      // Blanks of the same width keep the further vectors in line below the first.
      label.assign(label.size(), ' ');
    }
  }
  PrintFile.write_line();
}

// The eigenvalues rise, so the first and the last tell all signs.
std::string_view definiteness(const Eigenspaces& spaces, bool regular) {
  // With an eigenvalue 0 the matrix is neither positive nor negative definite, and nothing is
  // said. Otherwise a smallest eigenvalue above 0 makes all positive and a largest below 0 makes
  // all negative; -1 and 2 give indefinite. The list must not be empty, which list_eigen_data sees
  // to.
  if (!regular) return "";
  if (spaces.front().value.real() > 0) return " and positive definite";
  return spaces.back().value.real() < 0 ? " and negative definite" : " and indefinite";
}

bool is_diagonalizable(const Eigenspaces& spaces) {
  // Each eigenvalue must be real and have as many independent eigenvectors as its multiplicity.
  // The matrix with rows (1, 1) and (0, 1) fails: eigenvalue 1 counts twice but has one
  // eigenvector.
  return std::ranges::all_of(spaces, [](const Eigenspace& space) {
    return !space.is_complex() && std::ssize(space.basis) == space.multiplicity;
  });
}

void list_eigen_data(const ProblemText& text, const RealMatrix& matrix, const EigenData& eigen) {
  // An empty list means that the solver failed, as a square matrix always has eigenvalues.
  if (eigen.eigenspaces.empty()) {
    PrintFile.write_line(
        " The calculation of the eigenvalues and the eigenvectors was impossible!\n");
    return;
  }
  const std::vector<std::string> values =
      eigenvalue_texts(eigen.eigenspaces, eigen.inverse.has_value());
  for (std::size_t k = 0; k < values.size(); ++k) {
    list_eigenspace(eigen.eigenspaces[k], values[k], eigen);
  }
  // Symmetry already implies diagonalizability, so the second test is reached only without it. A
  // matrix that passes neither gets no remark.
  if (matrix.is_symmetric()) {
    PrintFile.write_line(" Symmetrical (therefore diagonalizable)",
                         definiteness(eigen.eigenspaces, eigen.inverse.has_value()), " matrix\n");
  } else if (!text.is_system() && is_diagonalizable(eigen.eigenspaces)) {
    PrintFile.write_line(" The matrix is diagonalizable.\n");
  }
}

void list_inverse(const std::optional<RealMatrix>& inverse) {
  if (!inverse) {
    list_line(" Inverse matrix:", " does not exist!");
    return;
  }
  // Estimates the height with the heading as first line. The 1 added to the size is the blank
  // label before each row; if a line had 80 columns, a row of 100 characters would count as 1 +
  // 101 / 80 = 2 lines.
  int rows = 1;
  for (int i = 0; i < inverse->rows(); ++i) {
    rows += 1 + static_cast<int>(vector_text(row_of(*inverse, i)).size() + 1) / TEXT_COLUMNS;
  }
  PrintFile.keep_together(rows);
  list_line(" Inverse matrix:");
  list_matrix(*inverse);
}

}  // namespace

void list_properties(const ProblemText& text, const MatrixResults& results) {
  // Two lines for the heading of a system, one for the determinant, two for the next heading with
  // its blank line, and one for the polynomial.
  constexpr int ROWS_UP_TO_POLYNOMIAL = 6;
  if (!results.eigen) return;
  const EigenData& eigen = *results.eigen;
  PrintFile.write_line();
  PrintFile.keep_together(ROWS_UP_TO_POLYNOMIAL);
  if (text.is_system()) list_line(" Properties of the matrix of coefficients:\n");
  // With three rows the determinant is, up to its sign, also the volume spanned by the row
  // vectors.
  list_line(" Determinant = ",
            concat(results.rows() == 3 ? "volume of the parallelepiped = " : "",
                   held_text(results.solved.determinant.real(), results.determinant_error)));
  list_line("\n Characteristic polynomial:");
  list_line(" ", build_characteristic_polynomial_text(eigen.characteristic_polynomial));
  PrintFile.write_line();
  list_eigen_data(text, results.real_matrix(), eigen);
  list_inverse(eigen.inverse);
}

}  // namespace orvalto::linalg::algebra
