/*
 * Runs the menu chapter in which a linear equation or system is solved exactly. A problem first
 * gets values for its parameters and then its general solution; initial or boundary conditions can
 * follow, from which the constants of a partial solution are computed. All steps work on one
 * OdeState, so each has to discard what it makes outdated. The parameters in use are kept outside
 * that state and must be set before their values are asked for.
 */
#include "deq/dialogs/exact_chapter.h"

#include "deq/dialogs/graph.h"
#include "deq/dialogs/menus.h"
#include "deq/dialogs/problem_input.h"
#include "deq/dialogs/questions.h"
#include "deq/dialogs/report.h"
#include "kit/screen/screen.h"

namespace orvalto::deq {
namespace {

void show_and_wait(std::string_view lines) {
  write_line(lines);
  press_any_key();
}

// Only a coefficient that is too long gets a line of its own; for other faults the general line
// stands alone.
std::string wrong_right_side_lines(RightSideFault fault) {
  const bool too_long = fault == RightSideFault::CoefficientTooLong;
  return concat(too_long ? " Coefficient too long!    \n" : "", " Wrong right side!  ");
}

// Faults without a case of their own are reported as a wrong right side.
void report_equation_fault(const SolveResult& result) {
  switch (result.fault) {
    case SolveFault::NumberDomainLeft:
      return show_and_wait("\n The allowed number domain was left!");
    case SolveFault::NotSolved: return show_and_wait("\n Your problem could not be solved!");
    default: return show_and_wait(wrong_right_side_lines(result.right_side_fault));
  }
}

// A failed eigen solver (ESC, an overflow) says nothing.
void report_system_fault(const SolveResult& result) {
  if (result.fault == SolveFault::CoefficientWithoutValue) {
    show_and_wait(" The system cannot be solved!");
  }
  if (result.fault == SolveFault::NumberDomainLeft) {
    show_and_wait("\n The allowed number domain was left!");
  }
  // From here on the right side of one equation is at fault. Without a closer reason, only the
  // line naming the equation is shown. NoValue puts its reason above that line under a single key
  // press, while other reasons wait for a key of their own first.
  if (result.fault != SolveFault::WrongRightSide) return;
  const RightSideFault fault = result.right_side_fault;
  if (fault != RightSideFault::None) write_line(wrong_right_side_lines(fault));
  if (fault != RightSideFault::None && fault != RightSideFault::NoValue) press_any_key();
  show_and_wait(concat(" f(x) in the ", result.equation, ". equation is wrong."));
}

// The answer tells change_parameter whether it makes sense to go on to the constants.
bool show_general_solution(OdeState& state) {
  const SolveResult result = compute_general_solution(state);
  if (result.solution) {
    // The heading keeps its trailing blanks: seven for an equation, six for a system.
    const char* heading =
        state.problem.is_system() ? " General solution:      " : " General solution:       ";
    show_and_wait(concat("\n", heading, "\n", general_solution_lines(state)));
  } else if (state.problem.is_system()) {
    report_system_fault(result);
  } else {
    report_equation_fault(result);
  }
  return result.solution.has_value();
}

void show_partial_solution(OdeState& state) {
  const FitResult result = compute_constants(state);
  // Leaves before the heading is written, so the same case in the switch below is not reached and
  // merely completes the list.
  if (result == FitResult::ConditionWithoutValue) return show_error_and_wait(" Error!");
  write_line("\n Partial solution:");
  switch (result) {
    case FitResult::Found: return show_and_wait(constant_lines(state));
    case FitResult::FoundWithMoreDigits:
      return show_and_wait(concat(general_solution_lines(state), constant_lines(state)));
    case FitResult::NumberDomainLeft: return show_and_wait(" The allowed number domain was left!");
    case FitResult::NotUnique:
    case FitResult::ConditionWithoutValue:
      return show_and_wait(" In the allowed number domain a unique solution does not exist!");
  }
}

// ask_parameter_values is given the set that has just been stored, so the order matters. A failed
// solution is reported but not passed on, and the chapter's menu opens all the same.
void solve_new_problem(OdeState& state) {
  set_used_parameters(parameters_of(state.problem));
  ask_parameter_values(used_parameters());
  show_general_solution(state);
}

// The present type is kept; when the input returns false, nothing is solved anew.
void modify_problem(OdeState& state) {
  if (input_linear_problem(state, state.problem.type)) solve_new_problem(state);
}

void show_conditions_heading(const OdeState& state, int column, std::string_view title) {
  goto_cell(column, 2);
  write_line_in(Colour::Brown, title);
  write_line("\n General solution:");
  write_line(general_solution_lines(state), parameter_lines());
}

// A problem of order 2 asks three questions: Xanf and two initial values. The first one that is
// refused ends the input, while the texts entered before it stay in the state. `used` is handed to
// each question to take up the parameters of its text.
bool ask_initial_values_exact(OdeState& state, ParameterSet& used) {
  show_conditions_heading(state, 29, "INITIAL-VALUE PROBLEM");
  write_line(" Please give the initial values (parameters p,q are allowed):\n");
  if (!ask_value_text(" Xanf= ", state.values.xanf, used)) return false;
  for (int i = 0; i < state.problem.order; ++i) {
    const std::string label = initial_value_label(state.problem, i);
    if (!ask_value_text(label, state.values.initial[i], used)) return false;
  }
  return true;
}

bool ask_boundary_values_exact(OdeState& state, ParameterSet& used) {
  const int count = state.problem.order;
  show_conditions_heading(state, 31, "BOUNDARY-VALUE PROBLEM");
  write_line(" Please give ", count, " point(s) (parameters p,q are allowed):\n");
  for (int i = 0; i < count; ++i) {
    PointTexts& point = state.values.points[i];
    write_in(Colour::Red, concat(' ', i + 1, ':'));
    if (!ask_value_text("    X= ", point.x, used)) return false;
    if (!ask_value_text("       Y= ", point.y, used)) return false;
  }
  return true;
}

// Conditions need a general solution. Earlier constants and numerical results are dropped before
// the questions, so giving up halfway leaves the problem without conditions instead of with the
// old ones.
void ask_conditions(OdeState& state, Conditions conditions) {
  if (!state.exact.solution) return;
  state.numerical = {};
  state.exact.drop_constants();
  state.exact.conditions = Conditions::None;

  // A copy, so the stored set stays as it was if the input is given up.
  ParameterSet used = used_parameters();
  const bool given = conditions == Conditions::Initial ? ask_initial_values_exact(state, used)
                                                       : ask_boundary_values_exact(state, used);
  if (!given) return;
  // Asks only for parameters that the conditions have added: with p in the problem and p and q in
  // the conditions, just q. Storing the new set first would leave nothing to ask for.
  ask_parameter_values(used.without(used_parameters()));
  set_used_parameters(used);
  state.exact.conditions = conditions;
  show_partial_solution(state);
}

// New values change the general solution, so it is computed first, and without it the constants
// are not tried. The conditions are still in the state and need not be typed again.
void change_parameter(OdeState& state) {
  if (!ask_new_parameter_values() || !show_general_solution(state)) return;
  if (state.exact.conditions != Conditions::None) show_partial_solution(state);
}

void exact_chapter_menu_action(OdeState& state, ExactChoice choice) {
  switch (choice) {
    case ExactChoice::Modify: return modify_problem(state);
    case ExactChoice::Graph:
      // The steps are reset even when there is no partial solution to draw.
      state.steps = {};
      if (state.has_partial_solution()) draw_solution_graph(state);
      return;
    case ExactChoice::ShowResults: return print_exact_solution(state, Listing::Show);
    case ExactChoice::PrintResults: return print_exact_solution(state, Listing::Print);
    case ExactChoice::InitialValues: return ask_conditions(state, Conditions::Initial);
    case ExactChoice::BoundaryValues:
      // Boundary values are for single equations; for a system the choice does nothing.
      if (!state.problem.is_system()) ask_conditions(state, Conditions::Boundary);
      return;
    case ExactChoice::ChangeParameter: return change_parameter(state);
    case ExactChoice::MenuUp: return;
  }
}

}  // namespace

// The first problem is solved before the menu appears, and the menu then returns after each action
// until MenuUp is chosen.
void run_exact_chapter(OdeState& state) {
  solve_new_problem(state);
  for (ExactChoice choice; (choice = exact_chapter_menu()) != ExactChoice::MenuUp;) {
    exact_chapter_menu_action(state, choice);
  }
}

}  // namespace orvalto::deq
