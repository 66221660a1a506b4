/*
 * Asks for a new problem, numerical or linear, and puts it into the state. The two public
 * functions work on a copy of the state: they show the help, ask for the order, which also drops
 * the old results in the copy, and then ask for the texts. Each question reports false when the
 * user gives up, and that travels up to input_into_copy, which then discards the copy. Type and
 * order must be set before any text is asked for, as labels, number of questions and allowed
 * letters depend on them.
 */
#include "deq/dialogs/problem_input.h"

#include "deq/dialogs/report.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::deq {
namespace {

void begin_problem(OdeState& state, ProblemType type, int order) {
  drop_results(state);
  state.problem.type = type;
  state.problem.order = order;
}

// Results are dropped only after a valid order, so callers can count on an order from 1 to the
// limit when this returns true.
bool ask_order(OdeState& state, ProblemType type, std::string_view prompt, int limit) {
  write_text(prompt);
  int order = 1;
  if (!input_int_in_range(order, 1, limit)) return false;
  begin_problem(state, type, order);
  return true;
}

// Offers the text for editing until it is accepted; false when it is left empty.
template <typename Check>
bool edit_right_side(std::string_view prompt, std::string& text, Check is_accepted) {
  for (;;) {
    write_text(prompt);
    edit_formula_line(text);
    // Tested before the check, so that an empty line means giving up and not a formula error.
    if (text.empty()) return false;
    if (is_accepted()) return true;
    // The text is edited in place, so the next pass offers the rejected line for correction.
    write_line(FormulaErrorText);
  }
}

bool edit_highest_derivative(OdeProblem& problem, std::string_view prompt) {
  return edit_right_side(prompt, problem.edit_text,
                         [&problem] { return adopt_edit_text(problem); });
}

bool input_equation(OdeState& state) {
  if (!ask_order(state, ProblemType::InitialValue, " Order of your DEQ? ", MAX_ORDER)) return false;
  const int order = state.problem.order;
  if (order > 1) {
    write_text(" Please designate the derivative", order > 2 ? "s" : "", " of Y by Y1");
    // Order 2 names Y1 alone and order 3 names Y1,Y2: the highest derivative is what the equation
    // gives, so it is not among the variables.
    for (int derivative = 2; derivative < order; ++derivative) write_text(",Y", derivative);
    write_line("!");
  }
  write_line(" Give the right side of your DEQ:");
  return edit_highest_derivative(state.problem, equation_label(order));
}

bool input_boundary_equation(OdeState& state) {
  // The order is fixed at 2 and is not asked for, since there is one condition at each end.
  begin_problem(state, ProblemType::BoundaryValue, 2);
  write_line(" Give your DEQ with the following notation:");
  return edit_highest_derivative(state.problem, " Y2=f(X,Y,Y1)= ");
}

bool input_system(OdeState& state) {
  if (!ask_order(state, ProblemType::System, " How many equations? ", MAX_ORDER)) return false;
  OdeProblem& problem = state.problem;
  write_text(" Please designate the dependent variables by Y");
  // Starts at 1 because the prompt has already named Y.
  for (int i = 1; i < problem.order; ++i) write_text(',', COMPONENT_LETTERS[i]);
  write_line("!");
  for (int i = 0; i < problem.order; ++i) {
    std::string& text = problem.right_side_texts[i];
    const auto compiles = [&] {
      // The allowed letters come from the problem, whose type and order were set by ask_order
      // above.
      return compiled_text(problem.allowed_letters(), text).has_value();
    };
    // One equation left empty gives up the whole system, including the equations already typed.
    if (!edit_right_side(component_label(i), text, compiles)) return false;
  }
  return true;
}

// White on blue above, and an empty page from the cursor down.
void show_general_form(ProblemType type) {
  constexpr int FORM_COLUMN = 34;
  set_text_colours(Colour::White, Colour::Blue, Clear::Yes);
  if (type == ProblemType::LinearEquation) {
    write_line("\n General form of the DEQ:          (n)      (n-1)        ,");
    write_at(FORM_COLUMN, 3, " y   +a   y     +...+a y +a y = f(x)");
    write_at(FORM_COLUMN, 4, "       n-1            1    0");
    write_line("\n\n f(x) = Σ exp(ax)*(polynomial1*cos(bx) + polynomial2*sin(bx))"_cp);
    write_line("\n        (max. 3 summands, polynomials up to 5th order)");
    write_line("\n n ≤ 5     "_cp);
  } else {
    write_line(" General form of the equations:");
    write_line("\n 1th derivative = a y + a z + a u + f(x)");
    write_line("                   1     2     3");
    write_line("\n f(x) = (polynomial up to 2nd order)*exp(ax)");
  }
  write_line("\n All coefficients may be functions of parameters p,q.");

  // Taken before the window changes, as it marks the first row below the form.
  const int first_free_row = cursor_row();
  // Narrowed to the lower part of the screen, so that clearing it leaves the general form above
  // readable. The full window must be restored before the cursor is placed, because the row counts
  // from the top of the screen.
  set_text_window(1, first_free_row, TEXT_COLUMNS, TEXT_ROWS);
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
  set_full_text_window();
  goto_cell(1, first_free_row + 1);
}

// The index stands in the row below the "a".
bool input_coefficient(std::string& text, int index) {
  write_text("\n  ", index);
  // Goes back up to the row above the index, and the value is typed there. The write_line after
  // the input moves down again past the index.
  write_at(2, cursor_row() - 1, "a =");
  if (!input_term(text)) return false;
  write_line();
  return true;
}

bool input_linear_equation(OdeProblem& problem, int equation) {
  LinearEquationTexts& texts = problem.linear[equation];
  if (problem.is_system()) {
    write_line("\n Right side for ", lower_case_letter(COMPONENT_LETTERS[equation]), "':");
  }
  for (int i = 0; i < problem.order; ++i) {
    // Follows the order of the general form. A single equation of order 3 asks for a2, a1, a0 and
    // stores them at 2, 1, 0. A system of 3 asks for a1, a2, a3 and stores them at 0, 1, 2.
    const int place = problem.is_system() ? i : problem.order - 1 - i;
    const int index = problem.is_system() ? place + 1 : place;
    if (!input_coefficient(texts.coefficients[place], index)) return false;
  }
  std::string& f = texts.inhomogeneity;
  const auto compiles = [&f] { return compiled_text(INHOMOGENEITY_LETTERS, f).has_value(); };
  // Here an empty line does not give up the problem, unlike an abandoned coefficient: it means
  // f(x) = 0.
  if (!edit_right_side(" f(x)= ", f, compiles)) f = "0";
  return true;
}

// The problem and what was found for it change only when the input is complete.
template <typename Input>
bool input_into_copy(OdeState& state, Input input) {
  // ask_order clears results early on, so without the copy a user who gives up halfway would lose
  // the old problem's solution.
  OdeState changed = state;
  if (!input(changed)) return false;
  state = std::move(changed);
  return true;
}

bool input_numerical_problem_into(OdeState& state, ProblemType type) {
  show_formula_help();
  write_line(" The independent variable must be designated by x.");
  write_line(" The DEQs, the initial and the boundary conditions");
  write_line(" may cotain parameters p,q.\n");
  if (type == ProblemType::System) return input_system(state);
  return type == ProblemType::BoundaryValue ? input_boundary_equation(state)
                                            : input_equation(state);
}

bool input_linear_problem_into(OdeState& state, ProblemType type) {
  show_general_form(type);
  if (type == ProblemType::LinearEquation) {
    if (!ask_order(state, type, "n= ", MAX_ORDER)) return false;
  } else {
    if (!ask_order(state, type, "How many equations (max. 3)? ", MAX_LINEAR_EQUATIONS))
      return false;
    write_line(" Dependent variables: ",
               lower_case(COMPONENT_LETTERS.substr(0, state.problem.order)));
  }
  // A single equation has one right side whatever its order, and a system has one for each
  // component.
  for (int equation = 0; equation < state.problem.equation_count(); ++equation) {
    if (!input_linear_equation(state.problem, equation)) return false;
  }
  return true;
}

}  // namespace

bool input_numerical_problem(OdeState& state, ProblemType type) {
  return input_into_copy(
      state, [type](OdeState& changed) { return input_numerical_problem_into(changed, type); });
}

bool input_linear_problem(OdeState& state, ProblemType type) {
  return input_into_copy(
      state, [type](OdeState& changed) { return input_linear_problem_into(changed, type); });
}

}  // namespace orvalto::deq
