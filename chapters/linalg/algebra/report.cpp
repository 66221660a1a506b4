/*
 * Leads through the report of a solved problem on the screen, or writes the same results without
 * questions. Both ways branch on what problem.results holds: matrix results, principal axes or a
 * failure. The screen report opens PrintFile and closes it at the end, so that the questions in
 * between can write to it, whereas list_report leaves both to its caller.
 */
#include "chapters/linalg/algebra/report.h"

#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/questions.h"
#include "chapters/linalg/problem_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"
#include "platform/process.h"

namespace orvalto::linalg::algebra {
namespace {

void discuss_system(const ProblemText& text, MatrixResults& results) {
  list_rank_and_solution(text, results);
  // With rank 0 no variable is bound: all of them are free, and there is no other choice to offer.
  const bool has_bound_variables = results.solved.solution && results.solved.rank > 0;
  if (has_bound_variables && results.kernel_dimension() > 0) offer_other_parameters(results);
  list_properties(text, results);
  press_any_key();
}

void discuss_matrix(const ProblemText& text, MatrixResults& results) {
  const RealMatrix matrix = results.real_matrix();
  list_rank_and_solution(text, results);
  // Leaving the parameter question with an empty answer skips the images too, but not the
  // properties and operations below.
  if (results.kernel_dimension() == 0 || offer_other_parameters(results)) {
    offer_vector_images(matrix);
  }
  list_properties(text, results);
  offer_vector_values(text, matrix);
  offer_matrix_operations(text, matrix);
}

void offer_quadric_pictures() {
  PrintFile.write_line();
  if (!ask_whether(" Do you want to see pictures of some essential quadrics (y/n)? ")) return;
  exec_program("surfshow.exe");
  open_page();
}

}  // namespace

void show_linear_algebra_report(LinearAlgebraProblem& problem) {
  open_listing(Listing::Show);
  if (auto* results = std::get_if<MatrixResults>(&problem.results)) {
    // list_report writes this blank line itself, but matrix results bypass it because their
    // questions come between the listings.
    PrintFile.write_line();
    (problem.text.is_system() ? discuss_system : discuss_matrix)(problem.text, *results);
  } else {
    list_report(problem);
    if (std::holds_alternative<Failure>(problem.results)) {
      press_any_key();
    } else {
      offer_quadric_pictures();
    }
  }
  PrintFile.close();
}

void list_report(const LinearAlgebraProblem& problem) {
  PrintFile.write_line();
  if (problem.text.kind == ProblemKind::Quadric) list_quadric_equation(problem.text);
  if (const auto* results = std::get_if<MatrixResults>(&problem.results)) {
    list_rank_and_solution(problem.text, *results);
    list_properties(problem.text, *results);
  } else if (const auto* axes = std::get_if<PrincipalAxes>(&problem.results)) {
    list_principal_axes(*axes);
  } else {
    PrintFile.write_line(NUMBER_DOMAIN_MESSAGE);
  }
}

}  // namespace orvalto::linalg::algebra
