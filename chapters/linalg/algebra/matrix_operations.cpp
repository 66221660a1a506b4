/*
 * Lets the user multiply the matrix of the problem by a second one or raise it to a power, over
 * and over until quitting. Each round asks for the operation, shows the problem on a new page,
 * puts the questions of that operation and then lists problem and result afresh. Two parameter
 * sets outlive a round: the problem's own, restored after each product, and the known ones, which
 * grow so that a value is asked once.
 */
#include <array>

#include "chapters/linalg/algebra/input.h"
#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/questions.h"
#include "chapters/linalg/problem_dialogs.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr int LEAST_EXPONENT = 2;
constexpr int GREATEST_EXPONENT = 10;

// The menu choice is cast to this type, so the enumerators must keep the order of the menu items,
// counted from 1.
enum class Operation : std::uint8_t { Quit = 1, Product, Power };

Operation select_matrix_operation(const RealMatrix& matrix) {
  constexpr std::array<MenuItem, 3> ITEMS{{
      {"Quit", 2, 1},
      {"Multiplication with an other matrix", 8, 1},
      {"Powers of the matrix", 45, 1},
  }};
  // Powers exist for square matrices only; for others the last item is cut off and the menu is
  // narrower.
  const bool square = matrix.rows() == matrix.columns();
  PrintFile.write_line();
  write_text(' ');
  const int choice = select_at_cursor(std::span(ITEMS).first(square ? 3 : 2), square ? 65 : 43, 1);
  write_text('\r');
  return static_cast<Operation>(choice);
}

void list_result(const RealMatrix& result) {
  PrintFile.write_line();
  // Products and powers can outgrow the numbers that can be shown; a message then replaces the
  // whole matrix.
  if (!in_number_domain(result.entries())) {
    PrintFile.write_line(NUMBER_DOMAIN_MESSAGE);
    return;
  }
  PrintFile.keep_together(result.rows() + 1);
  list_line(" Result:");
  list_matrix(result);
}

// False when the report is to end. The values of the `known` parameters are not asked again.
bool multiply_by_second_matrix(const ProblemText& text, const RealMatrix& matrix,
                               ParameterSet& known) {
  std::optional<ProblemText> second = input_second_matrix(matrix.columns());
  if (!second) return false;
  // No rows means that the user gave no matrix: back to the menu, without ending the report.
  if (second->rows.empty()) return true;
  // Rows left out count as zeros, so that the product is defined: a matrix with 3 columns and a
  // second one of 2 typed rows gets a third row of 0.
  second->rows.resize(matrix.columns(), "0 ");
  adopt_parameters(parameters_in_rows(text.rows) | parameters_in_rows(second->rows), known);
  known |= used_parameters();
  const std::optional<LinearSystem> factor = evaluate_entries(*second);
  if (!factor) {
    show_error_and_wait(" Error!");
    return true;
  }
  // Starts a new page, so that the questions do not stand between the problem and the result.
  show_linear_algebra_problem(text);
  PrintFile.write_line();
  PrintFile.keep_together(second->row_count() + 1);
  list_line(" Multiplied matrix:");
  list_typed_rows(*second);
  list_result(matrix * real_parts(factor->coefficients));
  return true;
}

void raise_to_power(const ProblemText& text, const RealMatrix& matrix) {
  write_text("\n Exponent ε [2,10]: "_cp);
  int exponent = 0;
  if (!input_int_in_range(exponent, LEAST_EXPONENT, GREATEST_EXPONENT)) return;
  RealMatrix power = matrix;
  // The matrix itself is the first power, so exponent 4 takes three multiplications.
  for (int k = 1; k < exponent; ++k) power = matrix * power;
  show_linear_algebra_problem(text);
  list_line("\n Power exponent: ", concat(exponent));
  list_result(power);
}

}  // namespace

void offer_matrix_operations(const ProblemText& text, const RealMatrix& matrix) {
  const ParameterSet own = used_parameters();
  ParameterSet known = own;
  for (bool goes_on = true; goes_on;) {
    const Operation operation = select_matrix_operation(matrix);
    if (operation == Operation::Quit) return;
    show_linear_algebra_problem(text);
    if (operation == Operation::Power) {
      raise_to_power(text, matrix);
    } else {
      goes_on = multiply_by_second_matrix(text, matrix, known);
      // A parameter of the second matrix alone is none of the problem's.
      set_used_parameters(own);
    }
  }
}

}  // namespace orvalto::linalg::algebra
