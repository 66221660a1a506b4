/*
 * Turns problems and their computed results into labelled lines on PrintFile, for the screen or
 * for paper. Nearly all output runs through one routine that writes a red label, breaks the value
 * to the room left beside it and ends the line. Equations and matrices are shown either as typed,
 * with their rows padded to equal length, or as computed numbers. Blocks that should not be torn
 * apart announce their height with keep_together before their first line is written.
 */
#include "chapters/linalg/algebra/listing.h"

#include <algorithm>

#include "chapters/linalg/algebra/texts.h"
#include "engine/formula/formula_text.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/print_file.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/console.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr std::string_view CONTINUATION = "\n   ";

// Before the last blank that is within reach, else before the last term.
std::size_t break_position(std::string_view text, std::size_t room) {
  const std::size_t blank = text.rfind(' ', room);
  if (blank != NOT_FOUND && blank > room / 2) return blank;
  for (std::size_t position = room; position > room / 2; --position) {
    if (is_term_sign(text, position)) return position;
  }
  return room;
}

void write_broken(std::string_view text) {
  // On paper the loop is never entered and the value goes out whole. On the screen the room is
  // measured anew for each piece, since the label shortens the first line and CONTINUATION indents
  // the later ones.
  while (PrintFile.on_screen()) {
    const std::size_t room = TEXT_COLUMNS - PrintFile.column();
    if (text.size() <= room) break;
    const std::size_t length = break_position(text, room);
    PrintFile.write_text(text.substr(0, length), CONTINUATION);
    // Drops the blank at the break, which would otherwise push the continuation further in.
    text = trimmed(text.substr(length));
  }
  PrintFile.write_text(text);
}

void list_equations(const ProblemText& system) {
  for (const std::string& row : padded_rows(system)) {
    const std::string equation = equation_text(row);
    // On paper the first term has its sign too.
    const bool plus =
        !PrintFile.on_screen() && !equation.starts_with('-') && !equation.starts_with("0 ");
    list_line(plus ? " +" : " ", equation);
  }
}

void list_parameters() {
  // The parameter values follow a line break of their own, and nothing is written when the problem
  // has no parameters.
  if (ParametersUsed) PrintFile.write_text('\n', parameter_lines());
}

// A part that is this much smaller than the other is a rounding error.
std::string complex_determinant_text(ComplexNumber determinant) {
  constexpr Extended NEGLIGIBLE = 1e-12L;
  const auto text_of = [&](Extended part) {
    // Each part is measured against the modulus of the whole: of 3 + 1e-15i the imaginary part
    // lies below 3e-12 and is shown as 0. For a determinant of exactly 0 the strict comparison
    // fails, but the parts are 0 anyway.
    return significant_text(std::abs(part) < NEGLIGIBLE * std::abs(determinant) ? 0 : part);
  };
  return complex_text(text_of(determinant.real()), text_of(determinant.imag()), TermGap::Blank);
}

void list_verdict(const SolvedSystem& solved) {
  if (solved.solution) {
    // With rank 0 no equation restricts the unknowns, so anything solves the system.
    list_line(" Solution: ", solved.rank == 0 ? "arbitrary solution" : "");
    return;
  }
  // The right side adds a single column, which can raise the rank by one at the utmost. It does so
  // exactly when the system has no solution, so the augmented rank needs no computation.
  list_line(" Rank of the augmented matrix: ", concat(solved.rank + 1));
  PrintFile.write_line("\n No solution exists!");
}

void list_kernel_heading(const MatrixResults& results) {
  // The vectors are the rows of the matrix, independent when the rank reaches their number: three
  // rows of rank 2 are dependent. For a single row the sentence is left out.
  if (results.rows() > 1) {
    const bool independent = results.solved.rank == results.rows();
    PrintFile.write_line(" The vectors are linearly ", independent ? "in" : "", "dependent.");
  }
  PrintFile.write_line();
  list_line(" Kernel of the linear transformation ",
            concat("(dim kernel= ", results.kernel_dimension(), "):"));
}

std::string angle_text(const std::optional<Extended>& angle) {
  // Without an angle the text says so; otherwise radians come first and degrees in brackets, so
  // that PI / 2 is followed by 90°.
  if (!angle) return "arbitrary";
  return concat(format_number(*angle), " (", format_number(*angle * 180 / PI), "°)"_cp);
}

}  // namespace

void list_line(std::string_view label, std::string_view value) {
  PrintFile.write_in(Colour::Red, label);
  // The label must be written first, because the break is worked out from the column where it
  // ends.
  write_broken(value);
  PrintFile.write_line();
}

void list_matrix(const RealMatrix& matrix) {
  for (int i = 0; i < matrix.rows(); ++i) list_line(" ", vector_text(row_of(matrix, i)));
}

void list_typed_rows(const ProblemText& matrix) {
  for (const std::string& row : padded_rows(matrix)) list_line(" ", concat('(', trimmed(row), ')'));
}

void show_linear_algebra_problem(const ProblemText& text) {
  clear_window();
  PrintFile.write_line();
  if (text.is_system()) {
    list_line(" Equation system:");
    list_equations(text);
  } else {
    list_line(" Matrix:");
    list_typed_rows(text);
  }
  list_parameters();
}

void list_rank_and_solution(const ProblemText& text, const MatrixResults& results) {
  const SolvedSystem& solved = results.solved;
  list_line(" Rank of the matrix: ", concat(solved.rank));
  // Only a system counts as complex, so this line never appears for a matrix. The determinant of a
  // real square matrix is left to list_properties.
  if (is_complex(text) && results.rows() == results.columns()) {
    list_line(" Determinant ", concat("(of the matrix of coefficients) = ",
                                      complex_determinant_text(solved.determinant)));
  }
  // The heading stays with the lines of the solution.
  PrintFile.keep_together(solved.rank + 3);
  if (text.is_system()) {
    list_verdict(solved);
  } else {
    list_kernel_heading(results);
  }
  // For a matrix these lines span the kernel announced above; after the verdict that no solution
  // exists there is nothing to list.
  if (solved.solution) list_solution(*solved.solution);
}

void list_solution(const GeneralSolution& solution) {
  for (const std::string& line : solution_lines(solution)) list_line(" ", line);
}

void list_vector_values(const RealMatrix& matrix, int first, int second) {
  // The blank line, two lengths, the angle, the scalar product and the two lines of the vector
  // product.
  constexpr int MOST_ROWS = 7;
  const RealVector a = row_of(matrix, first - 1);
  const RealVector b = row_of(matrix, second - 1);
  const auto list_length = [](int number, const RealVector& vector) {
    list_line(concat(" length of vector ", number, ": "), format_number(vector_length(vector)));
  };
  PrintFile.keep_together(MOST_ROWS);
  PrintFile.write_line();
  list_length(first, a);
  // A row may be paired with itself; its length is then listed once.
  if (second != first) list_length(second, b);
  list_line(" angle between vectors: ", angle_text(angle_between(a, b)));
  list_line(" scalar product= ", format_number(scalar_product(a, b)));
  // The vector product is defined here for three components only.
  if (matrix.columns() != 3) return;
  const RealVector product = vector_product(a, b);
  list_line(" vector product= ", vector_text(product));
  list_line(" length of vector product: ", format_number(vector_length(product)));
}

void list_quadric_equation(const ProblemText& quadric) {
  list_line(" ", quadric_equation_text(quadric));
  list_parameters();
  PrintFile.write_line();
}

// The eigenvalues are listed in rising order, but the columns of the matrix follow the variables
// of the normal form, where axes with eigenvalue 0 come last. For eigenvalues 0 and 2 the first
// column therefore belongs to 2, so the two lists must not be matched by position.
void list_principal_axes(const PrincipalAxes& axes) {
  std::string eigenvalues;
  for (const Extended value : axes.eigenvalues) eigenvalues += "  " + significant_text(value);
  list_line(" Eigenvalues:", eigenvalues);
  list_line("\n Proper orthogonal matrix:");
  list_matrix(axes.rotation);
  list_line("\n Normal form of the quadric:");
  list_line("\n ", normal_form_text(axes.normal_form));
  list_line("\n Classification: ", classify_quadric(axes.normal_form));
}

}  // namespace orvalto::linalg::algebra
