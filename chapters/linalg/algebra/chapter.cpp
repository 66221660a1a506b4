/*
 * Runs the dialogue around one problem in hand: input, evaluation, report, then the actions of the
 * result menu. Every new or corrected text passes through take_problem, which settles the
 * parameters and evaluates, so that text and results belong together. After that present either
 * lets the user correct a system, names a failure or shows the report. A changed parameter leaves
 * the text alone and renews only the results.
 */
#include "chapters/linalg/algebra/chapter.h"

#include "chapters/linalg/algebra/file.h"
#include "chapters/linalg/algebra/input.h"
#include "chapters/linalg/algebra/listing.h"
#include "chapters/linalg/algebra/report.h"
#include "chapters/linalg/problem_dialogs.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg::algebra {
namespace {

bool is_quadric(const LinearAlgebraProblem& problem) {
  return problem.text.kind == ProblemKind::Quadric;
}

// Results that hold no Failure at all make get_if null, and so match none.
bool failed_with(const LinearAlgebraProblem& problem, Failure failure) {
  const Failure* actual = std::get_if<Failure>(&problem.results);
  return actual != nullptr && *actual == failure;
}

// Makes the text the problem in hand, after asking for the parameters whose values are not known.
void take_problem(LinearAlgebraProblem& problem, ProblemText text, ParameterSet known) {
  pad_rows(text);
  // This must come before the evaluation below, which reads p and q as they stand at that moment.
  adopt_parameters(parameters_in_rows(text.rows), known);
  problem = {text, evaluate_linear_algebra_problem(text)};
}

// Shows a system or matrix for correction; true when that has replaced it.
bool correct_problem(LinearAlgebraProblem& problem) {
  open_listing(Listing::Show);
  show_linear_algebra_problem(problem.text);
  if (failed_with(problem, Failure::NumberDomain)) {
    PrintFile.write_line('\n', NUMBER_DOMAIN_MESSAGE);
  }
  PrintFile.close();
  const std::optional<ProblemText> corrected = correct_lines(problem.text);
  // The values in use are passed on as known, whereas replace_problem passes an empty set for a
  // problem that is new.
  if (corrected) take_problem(problem, *corrected, used_parameters());
  return corrected.has_value();
}

// What the user sees after every evaluation.
void present(LinearAlgebraProblem& problem) {
  // A corrected text may fail in the same way, hence the loop. Breaking off the correction leaves
  // the failed problem in hand and shows no report. A matrix with this failure skips the loop and
  // goes on to the report below.
  while (problem.text.is_system() && failed_with(problem, Failure::NumberDomain)) {
    if (!correct_problem(problem)) return;
  }
  if (failed_with(problem, Failure::TooLarge)) {
    show_error_and_wait(" Too many vertical rows!");
  } else if (failed_with(problem, Failure::NoQuadric)) {
    show_error_and_wait(" There is no quadric!");
  } else {
    open_page();
    open_listing(Listing::Show);
    if (!is_quadric(problem)) show_linear_algebra_problem(problem.text);
    show_linear_algebra_report(problem);
  }
}

// False, and the problem stays as it is, when the input was broken off.
bool replace_problem(LinearAlgebraProblem& problem, const std::optional<ProblemText>& text) {
  // The old problem is still untouched here, as the input comes in as a separate text.
  if (!text) return false;
  take_problem(problem, *text, {});
  present(problem);
  return true;
}

void modify_problem(LinearAlgebraProblem& problem) {
  if (is_quadric(problem)) {
    replace_problem(problem, edit_quadric(problem.text));
  } else if (correct_problem(problem)) {
    present(problem);
  }
}

void change_parameter(LinearAlgebraProblem& problem) {
  ask_changed_parameters();
  // The rows hold the parameters by name, so evaluating the same text again takes up their new
  // values.
  problem.results = evaluate_linear_algebra_problem(problem.text);
  present(problem);
}

void list_result(LinearAlgebraProblem& problem, Listing listing) {
  if (listing == Listing::Show) {
    show_linear_algebra_report(problem);
  } else {
    write_listing(listing, [&] { list_report(problem); });
  }
}

// A quadric's equation is the head of its report, and has no listing of its own.
void list_problem(LinearAlgebraProblem& problem, Listing listing) {
  if (is_quadric(problem)) {
    list_result(problem, listing);
    return;
  }
  write_listing(listing, [&] { show_linear_algebra_problem(problem.text); });
  if (listing == Listing::Show) press_any_key();
}

void linear_algebra_menu_step(LinearAlgebraProblem& problem, ResultAction action) {
  using enum ResultAction;
  switch (action) {
    case ShowResult: list_result(problem, Listing::Show); break;
    case PrintResult: list_result(problem, Listing::Print); break;
    case ShowProblem: list_problem(problem, Listing::Show); break;
    case PrintProblem: list_problem(problem, Listing::Print); break;
    case ModifyProblem: modify_problem(problem); break;
    case SaveProblem: save_file_dialog(FILE_EXTENSION, encode(problem.text)); break;
    case NewProblem: replace_problem(problem, input_linear_algebra_problem()); break;
    case ChangeParameter: change_parameter(problem); break;
    case Quit: break;
  }
}

void run_chapter() {
  LinearAlgebraProblem problem;
  // Without a first problem the menu would have nothing to work on, so breaking off this input
  // leaves the chapter.
  if (!replace_problem(problem, input_linear_algebra_problem())) return;
  repeat_result_menu([&](ResultAction action) { linear_algebra_menu_step(problem, action); });
}

}  // namespace
}  // namespace orvalto::linalg::algebra

void orvalto::run_linear_algebra() {
  linalg::algebra::run_chapter();
}
