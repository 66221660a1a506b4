/*
 * Builds the listings of a problem, its exact solution and its numerical table, and sends them to
 * the shared PrintFile. The text builders return whole lines that already end in a line break, so
 * their results go out through write_text and can be shown by dialogs as well. The two entry
 * points at the end open the listing first, let the writers fill it and close it last; the writers
 * themselves neither open nor close anything. What gets written depends on how far the state has
 * come: the problem, then the general solution, then the conditions with their constants.
 */
#include "deq/dialogs/report.h"

#include <algorithm>

#include "deq/exact/solution_text.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"

namespace orvalto::deq {
namespace {

constexpr int ROW_NUMBER_WIDTH = 3;
constexpr int VALUE_WIDTH = 9;
constexpr int VALUE_DECIMALS = 6;
constexpr int X_HEAD_COLUMN = 10;
constexpr int COLUMN_DISTANCE = 12;
constexpr int VALUE_INDENT = 6;

std::string variable_name(int component) {
  return {lower_case_letter(COMPONENT_LETTERS[component])};
}

// The number of strokes is the order of the derivative: 'y' and 2 give y'', while 0 gives the bare
// letter.
std::string derivative_name(char letter, int derivative) {
  return letter + std::string(derivative, '\'');
}

// A text that was erased, or never reached, counts as 0.
std::string typed_term(std::string_view text) {
  return sum_or_zero(remove_blanks(text));
}

// The highest derivative stands first without a coefficient, and coefficients[k] belongs to the
// k-th derivative. For order 2 the terms follow as y'', coefficients[1] with y', coefficients[0]
// with y.
std::string linear_equation_line(const LinearEquationTexts& texts, int order) {
  std::string left = derivative_name('y', order);
  for (int k = order - 1; k >= 0; --k) {
    append_term(left, typed_term(texts.coefficients[k]), derivative_name('y', k));
  }
  return concat(' ', left, "= ", typed_term(texts.inhomogeneity), '\n');
}

std::string linear_system_line(const LinearEquationTexts& texts, int order, int equation) {
  std::string right;
  for (int k = 0; k < order; ++k) {
    append_term(right, typed_term(texts.coefficients[k]), variable_name(k));
  }
  append_term(right, typed_term(texts.inhomogeneity));
  // The sum starts empty, so sum_or_zero is what still puts a right side behind the equals sign
  // when no term has been added.
  return concat(' ', variable_name(equation), "'= ", sum_or_zero(right), '\n');
}

std::string equation_line(const OdeProblem& problem, int equation) {
  switch (problem.type) {
    // A single linear equation keeps its texts in the first entry whatever its order; a system has
    // one entry for each equation.
    case ProblemType::LinearEquation: return linear_equation_line(problem.linear[0], problem.order);
    case ProblemType::LinearSystem:
      return linear_system_line(problem.linear[equation], problem.order, equation);
    case ProblemType::System:
      return concat(component_label(equation), problem.right_side_texts[equation], '\n');
    default: return concat(equation_label(problem.order), problem.edit_text, '\n');
  }
}

void write_problem(const OdeProblem& problem) {
  PrintFile.write_line(" Problem:\n");
  PrintFile.write_text(equation_lines(problem), parameter_lines());
}

void write_initial_values(const OdeState& state) {
  for (int i = 0; i < state.problem.order; ++i) {
    PrintFile.write_line(initial_value_label(state.problem, i), state.values.initial[i]);
  }
}

void write_exact_solution(const OdeState& state) {
  write_problem(state.problem);
  // Each stage needs the one before it, so the listing simply ends at the first that is not there.
  if (!state.exact.solution) return;
  PrintFile.write_line("\n General solution:");
  PrintFile.write_text(general_solution_lines(state));
  if (!state.has_partial_solution()) return;

  if (state.exact.conditions == Conditions::Initial) {
    PrintFile.write_line("\n For the initial values");
    PrintFile.write_line(" Xanf= ", state.values.xanf);
    write_initial_values(state);
  } else {
    PrintFile.write_line("\n For the boundary values");
    // Takes as many points as the order of the problem, and first() requires that at least so many
    // exist.
    for (const PointTexts& point : std::span(state.values.points).first(state.problem.order)) {
      PrintFile.write_line(" X= ", point.x, "   Y= ", point.y);
    }
  }
  PrintFile.write_line(" follows:");
  PrintFile.write_text(constant_lines(state));
}

void print_problem_header(const OdeState& state) {
  const ValueTexts& values = state.values;
  write_problem(state.problem);
  PrintFile.write_line(" Xanf= ", values.xanf, "   Xend= ", values.xend);
  // A boundary value problem has one value at each end: the one at Xanf sits in initial[0], the
  // other in yend.
  if (state.problem.type == ProblemType::BoundaryValue) {
    PrintFile.write_line(" Yanf= ", values.initial[0], "   Yend= ", values.yend);
  } else {
    write_initial_values(state);
  }
  PrintFile.write_line();

  const std::optional<TaylorPolynomial>& taylor = state.numerical.taylor;
  if (!taylor || state.problem.is_system()) return;
  PrintFile.write_line(" Taylor polynomial of ", taylor->degree(), "th degree:");
  PrintFile.write_line(" y= ", taylor_text(*taylor, values.initial[0]), '\n');
}

// Columns count from 1, and the next character appended lands in `column`: for 10 the line is
// filled to 9 characters. A line that is already longer stays whole, since resize would otherwise
// cut it.
void pad_to_column(std::string& line, int column) {
  line.resize(std::max<std::size_t>(line.size(), column - 1), ' ');
}

std::string table_head(int components) {
  std::string line;
  for (int column = 0; column <= components; ++column) {
    // Column 0 is x, hence one column more than there are components. The heads stand at 10, 22,
    // 34 on the screen and at 10, 23, 35 elsewhere.
    const int shift = column > 0 && !PrintFile.on_screen() ? 1 : 0;
    pad_to_column(line, X_HEAD_COLUMN + COLUMN_DISTANCE * column + shift);
    line += COLUMN_LETTERS[column];
  }
  return line;
}

// A value that is too wide for its column pushes the next one along.
std::string table_line(int number, const Row& row, int components) {
  std::string line = concat(fixed_text(number, ROW_NUMBER_WIDTH, 0), ':');
  for (int column = 0; column <= components; ++column) {
    // The first value follows a blank at column 6 and fills columns 7 to 15; the next blank is due
    // at column 18. So a text of up to 11 characters still fits, and one of 12 moves the next
    // column by one.
    pad_to_column(line, VALUE_INDENT + COLUMN_DISTANCE * column);
    line += ' ' + fixed_text(row.column(column), VALUE_WIDTH, VALUE_DECIMALS);
  }
  return line;
}

// False when the user has left it at a pause.
bool write_table(const NumericalRun& run, int components) {
  PrintFile.write_line(" Numerical results:");
  PrintFile.write_line_in(Colour::Red, table_head(components));
  if (!run.has_steps()) {
    PrintFile.write_line(" The calculation was impossible!");
    // Counts as a finished table, so the caller still waits and the message can be read.
    return true;
  }
  int number = 0;
  for (const Row& row : run.rows) {
    const std::string line = table_line(++number, row, components);
    // The number of screen rows the line takes when it wraps; one of exactly TEXT_COLUMNS
    // characters counts as two. Escape is tested before anything of the row is written, so a table
    // never breaks off inside a row.
    PrintFile.keep_together(static_cast<int>(line.size()) / TEXT_COLUMNS + 1);
    if (PrintFile.escaped()) return false;
    const std::size_t number_length = line.find(':') + 1;
    PrintFile.write_in(Colour::Red, line.substr(0, number_length));
    PrintFile.write_line(line.substr(number_length));
  }
  // An incomplete run gets only this message; the error bound is mentioned only for a run that
  // reached its end.
  if (!run.is_complete()) {
    PrintFile.write_line("\n For further values of x the calculation was impossible!");
  } else if (!run.error_kept) {
    PrintFile.write_line("\n The max.abs.total error could not be kept!");
  }
  return true;
}

}  // namespace

std::string equation_label(int order) {
  return concat(" Y", order, "= ");
}

std::string component_label(int component) {
  return concat(' ', COMPONENT_LETTERS[component], "'= ");
}

std::string initial_value_label(const OdeProblem& problem, int index) {
  if (problem.type == ProblemType::LinearSystem) return concat(' ', variable_name(index), "= ");
  if (problem.type == ProblemType::LinearEquation) {
    // Strokes and blanks together always make up `order` characters, which lines up the equals
    // signs: for order 3, Y has three blanks after it and Y'' has one.
    return concat(' ', derivative_name('Y', index), std::string(problem.order - index, ' '), "= ");
  }
  if (problem.is_system() || index == 0) return concat(' ', COMPONENT_LETTERS[index], "anf= ");
  return concat(" Y", index, "anf= ");
}

std::string equation_lines(const OdeProblem& problem) {
  std::string lines;
  for (int i = 0; i < problem.equation_count(); ++i) lines += equation_line(problem, i);
  return lines;
}

std::string general_solution_lines(const OdeState& state) {
  std::string lines;
  if (!state.exact.solution) return lines;
  int component = 0;
  for (const std::string& text : state.exact.solution->texts) {
    lines += concat(' ', variable_name(component++), "= ", text, '\n');
  }
  return lines;
}

std::string constant_lines(const OdeState& state) {
  std::string lines;
  int index = 0;
  for (const std::string& text : state.exact.constant_texts) {
    lines += concat(' ', constant_name(index++), "= ", text, '\n');
  }
  return lines;
}

void print_exact_solution(const OdeState& state, Listing listing) {
  open_listing(listing);
  write_exact_solution(state);
  PrintFile.close_and_wait();
}

void show_numerical_results(const OdeState& state, Listing listing) {
  if (!open_listing(listing)) return;
  if (!state.problem.is_exact()) {
    print_problem_header(state);
  } else {
    write_exact_solution(state);
    // On the screen a key press separates the solution from the table, elsewhere a blank line
    // does.
    if (PrintFile.on_screen()) {
      press_any_key();
    } else {
      PrintFile.write_line();
    }
  }
  if (write_table(state.numerical.run, state.problem.equation_count())) {
    PrintFile.close_and_wait();
  } else {
    // The user has just left at a pause, so there is no second wait.
    PrintFile.close();
  }
}

}  // namespace orvalto::deq
