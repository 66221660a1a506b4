// odework: differential equations, solved numerically and exactly.
#include "deq/dialogs/exact_chapter.h"
#include "deq/dialogs/menus.h"
#include "deq/dialogs/numerical_chapter.h"
#include "deq/dialogs/problem_input.h"
#include "deq/dialogs/report.h"
#include "deq/problem_file.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/screen.h"
#include "platform/process.h"

namespace orvalto::deq {
namespace {

bool load_problem(OdeState& state) {
  const std::optional<std::string> bytes = load_file_dialog(PROBLEM_FILE_EXTENSION);
  // Without bytes from the dialog, the current problem and its results stay as they are.
  if (!bytes) return false;
  open_page();
  if (!decode_problem(*bytes, state.problem)) {
    show_error_and_wait(" Wrong file!");
    return false;
  }
  // Only after a successful decode, and before printing, so that no results of the previous
  // problem stand beside the new one.
  drop_results(state);
  if (state.problem.is_exact()) {
    print_exact_solution(state, Listing::Show);
  } else {
    write_text('\n', equation_lines(state.problem));
  }
  return true;
}

void save_problem(const OdeState& state) {
  // Returns silently unless there is a numerical run or an exact solution.
  if (!state.has_run() && !state.exact.solution) return;
  save_file_dialog(PROBLEM_FILE_EXTENSION, encode_problem(state.problem));
}

// True when it has brought a new problem.
bool carry_out(ProblemChoice choice, OdeState& state) {
  switch (choice) {
    case ProblemChoice::ReadDirectory: list_directory(); return false;
    case ProblemChoice::Save: save_problem(state); return false;
    case ProblemChoice::Load: return load_problem(state);
    case ProblemChoice::LinearEquation:
      return input_linear_problem(state, ProblemType::LinearEquation);
    case ProblemChoice::LinearSystem: return input_linear_problem(state, ProblemType::LinearSystem);
    case ProblemChoice::InitialValue:
      return input_numerical_problem(state, ProblemType::InitialValue);
    case ProblemChoice::BoundaryValue:
      return input_numerical_problem(state, ProblemType::BoundaryValue);
    case ProblemChoice::System: return input_numerical_problem(state, ProblemType::System);
    // odework_main ends its loop on this choice before calling here; the case keeps the switch
    // complete.
    case ProblemChoice::MainMenu: break;
  }
  return false;
}

// An exact problem goes on to the numerical menu when its graph has made a run for comparison.
NextScreen work_on_problem(OdeState& state) {
  if (state.problem.is_exact()) {
    run_exact_chapter(state);
  } else {
    ask_initial_or_boundary_values(state);
  }
  // Both kinds of problem end here, and this menu's answer decides whether the program's main loop
  // goes on.
  return run_numerical_menu(state);
}

void odework_main() {
  OdeState state;
  // The state outlives each round, so Save can write the problem that an earlier choice brought.
  for (ProblemChoice choice; (choice = problem_menu()) != ProblemChoice::MainMenu;) {
    // Cleared before every choice, so that parameters noted for the last problem do not carry over
    // to the next.
    set_used_parameters({});
    // The order of the operands matters: work starts only when carry_out has brought a problem.
    // After a save, a directory listing or a failed load, the problem menu simply comes again.
    if (carry_out(choice, state) && work_on_problem(state) == NextScreen::MainMenu) return;
  }
}

}  // namespace
}  // namespace orvalto::deq

int main(int argc, char** argv) {
  // Runs before any menu or dialog is opened.
  orvalto::start_runtime(argc, argv);
  orvalto::deq::odework_main();
  return 0;
}
