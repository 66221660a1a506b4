/*
 * Runs the chapter on linear programs: it obtains a first program, solves it, and then carries out
 * choices from the result menu until Quit. One LinearProgram lives through the whole run and holds
 * both the rows and their solution, so showing or printing a result does not solve again. New or
 * changed rows therefore have to pass through adopt_rows, and new parameter values through
 * solve_and_show, before results are listed.
 */
#include "chapters/linalg/programming/chapter.h"

#include <utility>

#include "chapters/linalg/problem_dialogs.h"
#include "chapters/linalg/programming/dialogs.h"
#include "chapters/linalg/programming/file.h"
#include "chapters/linalg/programming/graph.h"
#include "chapters/linalg/programming/report.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace linalg::programming {
namespace {

// The values are the menu's choice numbers, which start at 1, and must stay in the order of
// CAPTIONS.
enum class Source : std::uint8_t { New = 1, Load, ReadDirectory, PreviousMenu };

Source select_program_source() {
  constexpr std::array<std::string_view, 4> CAPTIONS = {"New problem", "Load problem",
                                                        "Read directory", "Previous menu"};
  return static_cast<Source>(select_problem_source(CAPTIONS, 11, 26, 1));
}

void write_problem(const LinearProgram& program, Listing listing) {
  write_listing(listing, [&] { list_linear_program(program); });
}

void write_result(const LinearProgram& program, Listing listing) {
  write_listing(listing, [&] { list_linear_program_results(program); });
}

void show_linear_program_results(LinearProgram& program) {
  write_result(program, Listing::Show);
  // A picture needs exactly two variables and a solution within the number domain; otherwise the
  // listing just waits for a key.
  if (program.variable_count() != 2 || program.solution.outcome == Outcome::OutOfDomain) {
    press_any_key();
    return;
  }
  write_text("\n Do you want graphical representation (y/n)? ");
  if (read_yes()) show_program_graph(program);
}

void solve_and_show(LinearProgram& program) {
  solve_linear_program(program);
  show_linear_program_results(program);
}

// For rows that are new or have changed.
void adopt_rows(LinearProgram& program, ParameterSet known) {
  // `known` names the parameters whose values are kept. A new program passes the empty set and is
  // asked for all it uses; after a modification that adds q to rows with p, only q is asked for.
  pad_program_lines(program);
  adopt_parameters(detect_program_parameters(program), known);
  solve_and_show(program);
}

std::optional<LinearProgram> load_linear_program() {
  std::optional<LinearProgram> program = load_problem_file(FILE_EXTENSION, decode_program);
  if (!program) return std::nullopt;
  // The parameters of the preceding problem are dropped here; those of the loaded rows are
  // detected later, in adopt_rows.
  set_used_parameters({});
  pad_program_lines(*program);
  write_problem(*program, Listing::Show);
  // The result is not needed, because a loaded program goes on to adopt_rows whether it was
  // corrected or not.
  correct_linear_program(*program, Correction::Quit);
  return program;
}

std::optional<LinearProgram> obtain_linear_program() {
  for (;;) {
    switch (select_program_source()) {
      // Breaking off a typed program leaves the source menu as well, whereas a failed load or a
      // directory listing comes back to it.
      case Source::New: return type_linear_program();
      case Source::Load:
        if (auto program = load_linear_program()) return program;
        break;
      case Source::ReadDirectory: list_directory(); break;
      case Source::PreviousMenu: return std::nullopt;
    }
  }
}

// An input that is broken off leaves the program as it was.
bool input_linear_program(LinearProgram& program) {
  // The input goes to a separate object, so `program` is replaced only once a complete one exists.
  std::optional<LinearProgram> given = obtain_linear_program();
  if (!given) return false;
  program = std::move(*given);
  adopt_rows(program, {});
  return true;
}

void linear_program_menu_step(LinearProgram& program, ResultAction action) {
  switch (action) {
    case ResultAction::ShowResult: show_linear_program_results(program); break;
    case ResultAction::PrintResult: write_result(program, Listing::Print); break;
    case ResultAction::ShowProblem:
      write_problem(program, Listing::Show);
      press_any_key();
      break;
    case ResultAction::PrintProblem: write_problem(program, Listing::Print); break;
    case ResultAction::ModifyProblem:
      write_problem(program, Listing::Show);
      // If nothing was corrected, the stored solution still belongs to the rows and is kept.
      if (correct_linear_program(program, Correction::Constraint)) {
        adopt_rows(program, used_parameters());
      }
      break;
    case ResultAction::SaveProblem:
      save_file_dialog(FILE_EXTENSION, encode_program(program));
      break;
    // The return value is ignored: after a broken-off input the menu goes on with the old program.
    case ResultAction::NewProblem: input_linear_program(program); break;
    case ResultAction::ChangeParameter:
      // The rows stay the same, so the parameters need not be detected again, only the solution.
      ask_changed_parameters();
      solve_and_show(program);
      break;
    case ResultAction::Quit: break;
  }
}

}  // namespace
}  // namespace linalg::programming

void run_linear_programming() {
  linalg::programming::LinearProgram program;
  if (!linalg::programming::input_linear_program(program)) return;
  linalg::repeat_result_menu(
      [&](ResultAction action) { linalg::programming::linear_program_menu_step(program, action); });
}

}  // namespace orvalto
