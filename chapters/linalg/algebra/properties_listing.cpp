#include <algorithm>

#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/texts.h"
#include "kit/dialogs/print_file.h"
#include "platform/console.h"

namespace orvalto::linalg::algebra {
namespace {

using Eigenspaces = std::vector<Eigenspace>;

// A regular matrix has no eigenvalue 0, so one that only rounds to it is shown unrounded.
std::string eigenvalue_text(const Eigenspace& space, bool regular) {
  const bool lost = regular && space.shown_value == ComplexNumber();
  if (space.is_complex()) {
    const bool looks_real = space.shown_value.imag() == 0;
    return number_text(looks_real ? space.value : space.shown_value) + "  ";
  }
  return significant_text((lost ? space.value : space.shown_value).real());
}

void list_eigenspace(const Eigenspace& space, const EigenData& eigen) {
  const int dimension = static_cast<int>(space.basis.size());
  PrintFile.keep_together(dimension + 2);
  PrintFile.write_in(Colour::Red, " Eigenvalue: ");
  PrintFile.write_text(eigenvalue_text(space, eigen.inverse.has_value()));
  list_line("  Multiplicity: ", concat(space.multiplicity));
  std::string label = dimension > 1 ? " Eigenvectors:" : " Eigenvector:";
  if (eigen.is_scalar) {
    list_line(label, concat(" Characteristic manifold: R", dimension));
  } else {
    for (int k = 0; k < dimension; ++k) {
      list_line(label, concat(' ', vector_text(space.shown_basis[k]), "*c", k + 1));
      label.assign(label.size(), ' ');
    }
  }
  PrintFile.write_line();
}

// The eigenvalues rise, so the first and the last tell all signs.
std::string_view definiteness(const Eigenspaces& spaces, bool regular) {
  if (!regular) return "";
  if (spaces.front().value.real() > 0) return " and positive definite";
  return spaces.back().value.real() < 0 ? " and negative definite" : " and indefinite";
}

bool is_diagonalizable(const Eigenspaces& spaces) {
  return std::ranges::all_of(spaces, [](const Eigenspace& space) {
    return !space.is_complex() && std::ssize(space.basis) == space.multiplicity;
  });
}

void list_eigen_data(const ProblemText& text, const RealMatrix& matrix, const EigenData& eigen) {
  if (eigen.eigenspaces.empty()) {
    PrintFile.write_line(
        " The calculation of the eigenvalues and the eigenvectors was impossible!\n");
    return;
  }
  for (const Eigenspace& space : eigen.eigenspaces) list_eigenspace(space, eigen);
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
  constexpr int ROWS_UP_TO_POLYNOMIAL = 6;
  if (!results.eigen) return;
  const EigenData& eigen = *results.eigen;
  PrintFile.write_line();
  PrintFile.keep_together(ROWS_UP_TO_POLYNOMIAL);
  if (text.is_system()) list_line(" Properties of the matrix of coefficients:\n");
  list_line(" Determinant = ", concat(results.rows() == 3 ? "volume of the parallelepiped = " : "",
                                      significant_text(results.solved.determinant.real())));
  list_line("\n Characteristic polynomial:");
  list_line(" ", build_characteristic_polynomial_text(eigen.characteristic_polynomial));
  PrintFile.write_line();
  list_eigen_data(text, results.real_matrix(), eigen);
  list_inverse(eigen.inverse);
}

}  // namespace orvalto::linalg::algebra
