/*
 * Reads a linear program from the keyboard and lets the user correct it line by line. Rows are
 * edited as plain text, checked, and stored in the form that as_row gives them, while the text as
 * typed is kept for working out where the cursor goes next. Typing builds a new program and yields
 * nothing if it has no objective or no constraint; correcting changes the given program in place
 * and reports whether a correction was carried out. An empty line ends an input or deletes what
 * was being edited, depending on the step.
 */
#include "chapters/linalg/programming/dialogs.h"

#include <algorithm>
#include <span>
#include <vector>

#include "chapters/linalg/problem_dialogs.h"
#include "engine/formula/formula.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::linalg::programming {
namespace {

constexpr std::array<std::string_view, 2> DIRECTIONS = {"Max", "Min"};
// In the order of Correction.
constexpr std::array<std::string_view, 4> CORRECTIONS = {"OF", "LC", "NNC", "QUIT"};

// A menu at the cursor; the chosen caption stays there.
int choose_inline_option(std::span<const std::string_view> captions, int start) {
  constexpr int ITEM_WIDTH = 4;
  std::vector<MenuItem> items;
  int column = 2;
  for (const std::string_view caption : captions) {
    items.push_back({caption, column, 1});
    column += ITEM_WIDTH;
  }
  const int count = static_cast<int>(captions.size());
  // The captions start in columns 2, 6, 10 and 14. Two need a width of 9, but the formula would
  // give 15 for four, too narrow for "QUIT", which ends in column 17.
  const int choice = select_at_cursor(items, count > 3 ? 19 : 3 * count + 3, start);
  // select_at_cursor has removed the menu and put the cursor back, so the caption takes its place.
  write_text(captions[choice - 1]);
  return choice;
}

void choose_direction(std::string_view prompt, LinearProgram& program) {
  write_text(prompt);
  // The current direction is highlighted at the start; choice 1 is "Max", as in DIRECTIONS.
  program.maximise = choose_inline_option(DIRECTIONS, program.maximise ? 1 : 2) == 1;
  write_line();
}

// The line as it was left on the screen, once it is a valid row or empty.
std::string edit_coefficients(std::string_view row) {
  std::string text(trimmed(row));
  for (;;) {
    write_text(' ');
    edit_formula_line(text);
    if (trimmed(text).empty()) return {};
    // A refused row stays in `text`, so the user goes on editing it instead of typing it anew.
    if (check_row(text, MAX_VARIABLES, " Too much elements in the line!")) return text;
  }
}

std::string as_row(std::string_view typed) {
  return join_row(split_row(typed));
}

// Goes back behind the coefficients that were just typed, and asks for their relation there.
void choose_relation(std::string_view typed, ConstraintLine& line) {
  // edit_coefficients writes one blank before the text, so 10 characters end in column 11 and the
  // relation goes to column 13. The modulo gives the column on the last screen line of a text that
  // wraps.
  const int last_column = static_cast<int>(typed.size()) % TEXT_COLUMNS + 1;
  // Without room behind the text, the cursor stays on the line below it.
  if (last_column + 2 <= TEXT_COLUMNS) goto_cell(last_column + 2, cursor_row() - 1);
  // The menu numbers double as the values of Relation, so RELATION_SIGNS must keep the same order.
  line.relation =
      static_cast<Relation>(choose_inline_option(RELATION_SIGNS, static_cast<int>(line.relation)));
  write_text(' ');
}

std::optional<ConstraintLine> type_constraint(int number) {
  write_line_in(Colour::Red, concat(' ', number, ".LC:"));
  const std::string typed = edit_coefficients("");
  if (typed.empty()) {
    // The cursor is now two rows below the heading of this constraint, which is erased because no
    // constraint follows.
    goto_cell(1, cursor_row() - 2);
    clear_to_line_end();
    return std::nullopt;
  }
  ConstraintLine line;
  line.coefficients = as_row(typed);
  choose_relation(typed, line);
  if (!input_term(line.right_side)) return std::nullopt;
  line.right_side = remove_blanks(line.right_side);
  // Coefficients and right side share one length limit. A constraint that exceeds it is dropped,
  // and since the caller stops at the first empty result, this also ends the typing of
  // constraints; the earlier ones remain.
  if (entry_fits(trimmed(line.coefficients), line.right_side)) return line;
  refuse_long_expressions();
  return std::nullopt;
}

// The answers stand side by side on one line.
void ask_free_variables(LinearProgram& program) {
  constexpr std::size_t FIELD_LENGTH = 3;
  write_line(" Which variables may be negative?");
  write_line(" Give the indices of these variables or only ENTER for end!");
  write_text(' ');
  for (int column = cursor_column();;) {
    const std::string text = input_line(FIELD_LENGTH);
    if (text.empty()) return;
    const int number = text_to_int(text, ConversionErrorFlag);
    if (!ConversionErrorFlag && in_range(1, program.variable_count(), number)) {
      // Indices are typed from 1 and stored from 0: the answer 3 sets bit 2. Bits are only set
      // here, so earlier choices stay in force.
      program.may_be_negative.set(number - 1);
      // A valid answer stays visible, and the next field starts one blank behind it. A refused one
      // does not move the column and is overwritten.
      column += static_cast<int>(text.size()) + 1;
    }
    // When the next field would not fit, the same line is used again from column 2.
    if (column + FIELD_LENGTH > TEXT_COLUMNS) column = 2;
    goto_cell(column, cursor_row() - 1);
    clear_to_line_end();
  }
}

// False when the line was erased; the objective then stays as it was.
bool correct_objective(LinearProgram& program) {
  const std::string typed = edit_coefficients(program.objective);
  if (typed.empty()) return false;
  program.objective = as_row(typed);
  choose_direction(" ZF ==> ", program);
  return true;
}

void edit_right_side(ConstraintLine& line) {
  // The blank is written before each new attempt, after a formula error as well as after an
  // expression that is too long.
  for (CompiledFormula compiled;; write_text(' ')) {
    edit_formula_line(line.right_side);
    if (compile_formula("PQ", trimmed(line.right_side), compiled)) {
      write_line(FormulaErrorText);
      continue;
    }
    // Blanks are removed before the length is tested, so they do not count.
    line.right_side = remove_blanks(line.right_side);
    if (entry_fits(line.coefficients, line.right_side)) return;
    write_line(" Expression too long!");
  }
}

// The same as edit_coefficients, but the row leaves room for some right side.
std::string edit_left_side(std::string_view row) {
  std::string typed = edit_coefficients(row);
  // "0" stands for the shortest right side. If the real one turns out too long, edit_right_side
  // asks for that one again.
  while (!entry_fits(as_row(typed), "0")) {
    write_line(" Expression too long!");
    typed = edit_coefficients(typed);
  }
  return typed;
}

// The line behind the last one is a new constraint; an erased line is deleted.
void correct_constraint(LinearProgram& program) {
  const int last = std::min(program.constraint_count() + 1, MAX_CONSTRAINTS);
  write_text(" Which line (1..", last, ")? ");
  int number = 0;
  if (!input_int_in_range(number, 1, last)) return;
  // The new constraint is appended before the iterator is taken, because growing the container
  // could invalidate it. If its line is then left empty, the erase below removes it again.
  if (number > program.constraint_count()) program.constraints.emplace_back();
  const auto line = program.constraints.begin() + (number - 1);

  write_line(" Line ", number, ':');
  const std::string typed = edit_left_side(line->coefficients);
  if (typed.empty()) {
    program.constraints.erase(line);
    return;
  }
  line->coefficients = as_row(typed);
  choose_relation(typed, *line);
  edit_right_side(*line);
}

void explain_input() {
  write_line_in(Colour::Red, " ENTER only = Terminate input");
  write_line("\n Maximum: 10 constraints, 15 variables!");
  write_line(" Give the coefficients of the objective function and");
  write_line(" of the left sides of the linear constraints line for line!");
  write_line(" (the coefficients must be separated by space)");
  write_line(" For input: Numbers or functions of parameters p,q.\n");
}

}  // namespace

std::optional<LinearProgram> type_linear_program() {
  explain_input();
  LinearProgram program;
  write_line_in(Colour::Red, " Objective function:");
  program.objective = as_row(edit_coefficients(""));
  if (program.objective.empty()) return std::nullopt;
  choose_direction(" OF ==> ", program);

  write_line_in(Colour::Red, " Linear constraints:");
  // Ends at the maximum or at the first constraint that is empty or broken off.
  while (program.constraint_count() < MAX_CONSTRAINTS) {
    const std::optional<ConstraintLine> line = type_constraint(program.constraint_count() + 1);
    if (!line) break;
    program.constraints.push_back(*line);
  }
  if (program.constraints.empty()) return std::nullopt;
  ask_free_variables(program);
  return program;
}

bool correct_linear_program(LinearProgram& program, Correction highlighted) {
  // The flag turns true after a round that reaches the end of the switch, even if the user changed
  // nothing in it. Erasing the objective line leaves at once and reports only the rounds before.
  for (bool corrected = false;; corrected = true) {
    write_in(Colour::Red, "\n Correction:  ");
    const int choice = choose_inline_option(CORRECTIONS, static_cast<int>(highlighted));
    write_line();
    switch (static_cast<Correction>(choice)) {
      case Correction::Objective:
        if (!correct_objective(program)) return corrected;
        break;
      case Correction::Constraint: correct_constraint(program); break;
      case Correction::SignConditions: ask_free_variables(program); break;
      case Correction::Quit: return corrected;
    }
  }
}

}  // namespace orvalto::linalg::programming
