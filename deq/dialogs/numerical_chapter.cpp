/*
 * Asks for the values of a numerical run, computes it and runs the menu on its results. Asking
 * clears the old run, collects the value texts and parameters, prepares the run and goes on to the
 * step settings; change_precision then computes it. Later changes enter this chain at the point
 * they affect: new precision reuses the prepared problem, new p and q prepare it again, and new or
 * swapped conditions start from the beginning. Everything is kept in the OdeState, which the
 * graph, the listings and the export read.
 */
#include "deq/dialogs/numerical_chapter.h"

#include <cmath>

#include "deq/dialogs/graph.h"
#include "deq/dialogs/menus.h"
#include "deq/dialogs/questions.h"
#include "deq/dialogs/report.h"
#include "kit/dialogs/point_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::deq {
namespace {

constexpr int LEAST_MINIMAL_STEPS = 30;
constexpr int MOST_MINIMAL_STEPS = 1000;

bool ask_value_texts(const OdeProblem& problem, ValueTexts& values, ParameterSet& used) {
  do {
    // Reset on each pass, so that parameters found in interval ends that were then rejected do not
    // count as used.
    used = parameters_of(problem);
    if (!ask_value_text(" Xanf= ", values.xanf, used)) return false;
    // Equal texts for both ends would give an interval of no length, so both are asked again.
    if (!ask_value_text(" Xend= ", values.xend, used)) return false;
  } while (values.xanf == values.xend);

  const bool boundary = problem.type == ProblemType::BoundaryValue;
  // A boundary problem has one value at Xanf and one at Xend. An initial-value problem or system
  // has as many values at Xanf as its order.
  for (int i = 0; i < (boundary ? 1 : problem.order); ++i) {
    if (!ask_value_text(initial_value_label(problem, i), values.initial[i], used)) return false;
  }
  return !boundary || ask_value_text(" Yend= ", values.yend, used);
}

// After ESC at a question the chosen mode runs with the standard number of steps and precision.
StepSettings ask_step_mode_and_precision(const InitialValueProblem& problem) {
  const StepChoice choice = choose_step_mode_menu();
  write_line();
  StepSettings steps;
  if (choice == StepChoice::Constant) {
    steps.mode = StepMode::Constant;
    const int limit = max_constant_steps(problem.system.size);
    write_text(" Number of steps (max.", limit, ")? ");
    if (!input_int_in_range(steps.count, 1, limit)) return steps;
    // Half a step: an interval of length 10 with 100 steps gives 0.05. The range of the question
    // keeps the count at 1 or more, so the division is defined.
    steps.tolerance = std::abs(problem.length()) / 2 / steps.count;
  } else if (choice == StepChoice::Individual) {
    write_text(" Minimal number of steps (30..1000)? ");
    if (!input_int_in_range(steps.count, LEAST_MINIMAL_STEPS, MOST_MINIMAL_STEPS)) {
      // Fresh settings discard a count that may have been typed already.
      return StepSettings();
    }
    write_line(" Give the maximum for the max.abs.total error, eg. 0.0001,");
    write_text(" or 0 for max. precision: ");
    if (!input_real(steps.tolerance)) return StepSettings();
  }
  return steps;
}

void run_with_notice(OdeState& state) {
  write_in(Colour::Red, "\n Please wait!  ");
  write_line("(ESC = break off)");
  compute_run(state);
  if (state.problem.type == ProblemType::BoundaryValue && !state.has_run()) {
    show_error_and_wait(" No solution!");
  }
}

void change_precision(OdeState& state) {
  // The menu offers this even when no run could be prepared, and set_up is then empty and must not
  // be dereferenced.
  if (!state.numerical.set_up) return;
  state.steps = ask_step_mode_and_precision(*state.numerical.set_up);
  run_with_notice(state);
}

void change_parameter(OdeState& state) {
  // Leaving the question or failing to prepare ends here, and no run is started.
  if (ask_new_parameter_values() && prepare_numerical_run(state)) run_with_notice(state);
}

void swap_conditions(OdeState& state) {
  ProblemType& type = state.problem.type;
  // Changed before asking, because the questions depend on the type: at order 2 two initial values
  // become one value at each end. If the user leaves the questions, the new type stays.
  type = type == ProblemType::InitialValue ? ProblemType::BoundaryValue : ProblemType::InitialValue;
  ask_initial_or_boundary_values(state);
}

std::pair<int, int> ask_exported_columns(int order) {
  write_text("\n Which two of the variables x");
  for (int column = 1; column <= order; ++column) {
    write_text(column < order ? "," : " and ", lower_case_letter(COLUMN_LETTERS[column]));
  }
  write_text("\n to save as a file? ");
  std::string letters(COLUMN_LETTERS.substr(0, order + 1));
  const char first = ask_letter(letters);
  write_text(" und ");
  // The second variable must differ from the first. One letter has to remain, which is why the
  // caller asks only when the order is above 1.
  std::erase(letters, first);
  const char second = ask_letter(letters);
  // Looked up in the full list and not in the shortened one, where positions after the erased
  // letter no longer match the columns.
  return {COLUMN_LETTERS.find(first), COLUMN_LETTERS.find(second)};
}

void export_two_variables_dat(const OdeState& state) {
  const OdeProblem& problem = state.problem;
  const bool has_choice = problem.type == ProblemType::System && problem.order > 1;
  // Without a choice x and the first dependent variable are saved.
  const auto [first, second] = has_choice ? ask_exported_columns(problem.order) : std::pair(0, 1);
  std::vector<PointFileRecord> points;
  points.reserve(state.numerical.run.rows.size());
  for (const Row& row : state.numerical.run.rows) {
    points.push_back({row.column(first), row.column(second)});
  }
  save_points_dialog(points);
}

// A run that is compared with an exact solution has its values and parameters from there.
bool is_available(const OdeState& state, NumericalChoice choice) {
  const bool has_own_values = !state.problem.is_exact();
  switch (choice) {
    case NumericalChoice::Graph:
    case NumericalChoice::SaveResults: return state.has_run();
    case NumericalChoice::ShowResults:
    case NumericalChoice::PrintResults:
    case NumericalChoice::ChangePrecision: return true;
    default: return has_own_values;
  }
}

void numerical_menu_dispatch(OdeState& state, NumericalChoice choice) {
  switch (choice) {
    case NumericalChoice::Graph: return draw_solution_graph(state);
    case NumericalChoice::ShowResults: return show_numerical_results(state, Listing::Show);
    case NumericalChoice::PrintResults: return show_numerical_results(state, Listing::Print);
    case NumericalChoice::SaveResults: return export_two_variables_dat(state);
    case NumericalChoice::ChangePrecision: return change_precision(state);
    case NumericalChoice::ChangeValues: return ask_initial_or_boundary_values(state);
    case NumericalChoice::ChangeParameter: return change_parameter(state);
    case NumericalChoice::SwapConditions: return swap_conditions(state);
    // The values and the run stay. From here on the graph and the export let the user choose among
    // the variables.
    case NumericalChoice::MakeSystem: state.problem.type = ProblemType::System; return;
    case NumericalChoice::Quit:
    case NumericalChoice::ModifyOrSave: return;
  }
}

}  // namespace

void ask_initial_or_boundary_values(OdeState& state) {
  state.numerical = {};
  state.steps = {};
  set_used_parameters({});
  ParameterSet used;
  // The old run and its settings are already gone, so after leaving the questions the menu has no
  // graph or export to offer until new values are given.
  if (!ask_value_texts(state.problem, state.values, used)) return;
  set_used_parameters(used);
  ask_parameter_values(used);
  if (prepare_numerical_run(state)) change_precision(state);
}

NextScreen run_numerical_menu(OdeState& state) {
  // An exact problem stays in this menu only while it has a comparison. This is tested on each
  // pass, since the graph can change p and q and solve the problem again.
  while (!state.problem.is_exact() || state.has_comparison()) {
    const NumericalChoice choice = numerical_menu(state);
    if (choice == NumericalChoice::Quit) return NextScreen::MainMenu;
    if (choice == NumericalChoice::ModifyOrSave) break;
    if (is_available(state, choice)) numerical_menu_dispatch(state, choice);
  }
  return NextScreen::ProblemMenu;
}

}  // namespace orvalto::deq
