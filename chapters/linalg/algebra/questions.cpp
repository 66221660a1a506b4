/*
 * Puts the follow-up questions to a listed matrix or system and lists the answers. An offer
 * repeats its yes/no question until the user declines or breaks an input off, and the input
 * helpers report a break-off as an empty optional or as false. A new choice of free variables is
 * stored in the results that were passed in, so later listings use it, while the other offers here
 * only read the matrix. PrintFile must be open throughout.
 */
#include "chapters/linalg/algebra/questions.h"

#include "chapters/linalg/algebra/input.h"
#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/texts.h"
#include "chapters/linalg/problem_dialogs.h"
#include "engine/formula/formula.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg::algebra {
namespace {

// An empty answer takes the line of the prompt away.
std::string ask_line(std::string_view prompt) {
  write_text(prompt);
  std::string answer;
  edit_formula_line(answer);
  if (answer.empty()) erase_previous_line();
  return answer;
}

std::optional<std::vector<int>> ask_free_variables(int unknowns, int wanted) {
  const std::string prompt = wanted == 1 ? " Give the index of the wanted variable: "
                                         : concat(" Give the indices of the wanted ", wanted,
                                                  " variables (separated by space): ");
  // A refused answer is asked for again; only an empty one ends the loop without a choice.
  for (std::string answer = ask_line(prompt); !answer.empty(); answer = ask_line(prompt)) {
    if (auto variables = named_variables(answer, unknowns, wanted)) return variables;
    write_line(" That is impossible!");
  }
  return std::nullopt;
}

// Missing coordinates are 0, and surplus ones are not read.
std::optional<RealVector> ask_vector(int dimension) {
  write_line(" Give the ", dimension, " coordinates of the vector (separated by space):");
  std::vector<std::string> entries = split_row(ask_line(" "));
  // This must come before the resize, which would turn an answer without entries into the zero
  // vector.
  if (entries.empty()) return std::nullopt;
  // For dimension 3, the entries "1 2" become 1, 2, 0, and "1 2 3 4" become 1, 2, 3.
  entries.resize(dimension, "0");
  RealVector vector;
  for (const std::string& entry : entries) {
    CompiledFormula compiled;
    if (compile_formula(used_parameters().letters(), entry, compiled)) {
      PrintFile.write_line(FormulaErrorText);
      return std::nullopt;
    }
    vector.push_back(evaluate_formula(compiled));
    // A formula that compiles can still fail when it is evaluated, so the flag is tested after
    // each entry.
    if (FormulaErrorFlag) {
      PrintFile.write_line(" Error!");
      return std::nullopt;
    }
  }
  return vector;
}

bool ask_row_number(std::string_view prompt, int rows, int& number) {
  write_text(prompt);
  return input_int_in_range(number, 1, rows);
}

}  // namespace

bool offer_other_parameters(MatrixResults& results) {
  std::optional<GeneralSolution>& solution = results.solved.solution;
  while (ask_whether(" Do you want to use other variables as parameters (y/n)? ")) {
    const auto variables = ask_free_variables(results.columns(), results.kernel_dimension());
    if (!variables) return false;
    solution = solve_in_terms_of(results.system, *variables);
    // Not every variable can be free: with x1+x2=1 and x3=2, x3 is fixed and cannot serve as the
    // parameter. The solution of the plain elimination is then put back, because the failed
    // attempt has overwritten the one in the results.
    if (!solution) {
      list_line(" With these parameters no solution exists!");
      write_text(BELL);
      solution = gauss_solve(results.system).solution;
    }
    if (solution) list_solution(*solution);
  }
  return true;
}

void offer_vector_images(const RealMatrix& matrix) {
  while (ask_whether(" Do you want to transform a vector (y/n)? ")) {
    const std::optional<RealVector> vector = ask_vector(matrix.columns());
    if (!vector) return;
    list_line(" Image vector: ", vector_text(matrix * *vector));
  }
}

void offer_vector_values(const ProblemText& text, const RealMatrix& matrix) {
  if (matrix.rows() == 2) list_vector_values(matrix, 1, 2);
  // Two rows make one pair, which is listed by now; a single row makes none.
  if (matrix.rows() <= 2) return;
  PrintFile.write_line();
  while (ask_whether(" To calculate vectorial values (y/n)? ")) {
    show_linear_algebra_problem(text);
    PrintFile.write_line("\n Please give the line numbers of two vectors:");
    int first = 0;
    int second = 0;
    if (!ask_row_number(" 1. vector: ", matrix.rows(), first)) return;
    if (!ask_row_number(" 2. vector: ", matrix.rows(), second)) return;
    list_vector_values(matrix, first, second);
    PrintFile.write_line();
  }
}

}  // namespace orvalto::linalg::algebra
