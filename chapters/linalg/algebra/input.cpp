/*
 * Asks the user for a system, a matrix or a quadric and returns its formulas as text, or nothing
 * when the user gives up. The menu leads to input row by row, to the form of the quadric or to a
 * file. Each row goes through an editing round that checks it, and an empty row ends the input.
 * Corrections work on a copy, so the caller's problem stays as it is until a new one is returned.
 */
#include "chapters/linalg/algebra/input.h"

#include <algorithm>
#include <array>

#include "chapters/linalg/algebra/complex_entry.h"
#include "chapters/linalg/algebra/file.h"
#include "chapters/linalg/problem_dialogs.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr std::string_view SEPARATION_HINT = " (Separation by space key)";
constexpr std::string_view PARAMETER_HINT =
    " Allowable are numbers or functions of parameters p and/or q.";

// The values are the numbers of the menu entries counted from 1, so the order here must match that
// of CAPTIONS.
enum class Source : std::uint8_t { System = 1, Matrix, Quadric, File, Directory, PreviousMenu };

Source select_problem_kind() {
  constexpr auto CAPTIONS = std::to_array<std::string_view>(
      {"Equation system", "Matrix algebra / vectors", "Principal-axis transformation",
       "Load problem", "Read directory", "Previous menu"});
  return static_cast<Source>(
      select_problem_source(CAPTIONS, 3, 33, static_cast<int>(Source::Matrix)));
}

// Whether the row may join the other rows; if not, a message says why.
bool check_row_text(std::string_view row, const ProblemText& others) {
  constexpr std::string_view TOO_MANY = " Too much elements in the row!";
  if (!others.is_system()) return check_row(row, MAX_SIZE, TOO_MANY);
  // One imaginary unit, in this row or in an earlier one, lowers the limit for the whole system.
  // The right side is allowed on top of the unknowns, hence the + 1 below.
  const int unknowns = is_complex(others) || has_imaginary_unit(row) ? MAX_COMPLEX_SIZE : MAX_SIZE;
  return check_row(as_real_formula(row), unknowns + 1, TOO_MANY);
}

using LineEditor = void (*)(std::string&);

// One round in the editor; true when the row has become usable or empty.
bool edit_row_once(std::string& row, const ProblemText& others, LineEditor edit) {
  write_text(' ');
  edit(row);
  // An empty row skips the check because it is a valid answer: it ends the input or deletes a
  // line. A refused row keeps its text, so the next round goes on editing it.
  if (!trimmed(row).empty() && !check_row_text(row, others)) return false;
  row = join_row(split_row(row));
  return true;
}

void edit_row(std::string& row, const ProblemText& others, LineEditor edit) {
  while (!edit_row_once(row, others, edit)) {
  }
}

void write_line_prompt(int line) {
  write_in(Colour::Red, concat(' ', line, ". line:"));
}

// Adds rows until there are `most` or an empty one is given.
void input_rows(ProblemText& text, int most, LineEditor edit) {
  // Rows already present count towards the limit, so a matrix that must have one row and has it
  // asks for nothing more.
  while (text.row_count() < most) {
    write_line_prompt(text.row_count() + 1);
    std::string row;
    edit_row(row, text, edit);
    if (row.empty()) {
      // The prompt of the line that was not given is removed again.
      erase_previous_line();
      return;
    }
    text.rows.push_back(row);
  }
}

void explain_row_input(bool system) {
  write_line_in(Colour::Red, "\n Only ENTER = Terminate input");
  if (system) {
    write_line(" Maximum: ");
    write_line(" 10 equations, 10 variables (real coefficients),");
    write_line("  5 equations,  5 variables (complex coefficients).");
  }
  write_line(
      "\n Give the ",
      system ? "system coefficients (with the right sides)" : "matrix elements (max. 10 x 10)",
      " line for line!");
  write_line(SEPARATION_HINT);
  if (!system) write_line(" Vector operations will be related to the line vectors of the matrix.");
  write_line(PARAMETER_HINT);
  if (system) write_line(" Complex coefficients must be given as a+b*i.");
  write_line();
}

std::optional<ProblemText> input_system_or_matrix(ProblemKind kind) {
  ProblemText text{kind};
  explain_row_input(text.is_system());
  input_rows(text, MAX_SIZE, edit_complex_formula_line);
  if (text.rows.empty()) return std::nullopt;
  return text;
}

// The questions get a window of their own below it, so the form stays in view while they scroll.
void show_general_form() {
  constexpr int FIRST_QUESTION_ROW = 8;
  set_text_colours(Colour::White, Colour::Blue, Clear::Yes);
  write_line("\n General form:");
  write_line(" a x^2 + a y^2 + a z^2 + a xy + a xz + a yz + a x + a y + a z + b = 0");
  write_line("  1       2       3       4      5      6      7     8     9");
  write_line("\n The coefficients may be numbers or functions of parameters p,q.");
  // The window has to be set before the second clearing, so that this one leaves the form above it
  // standing.
  set_text_window(1, FIRST_QUESTION_ROW, TEXT_COLUMNS, TEXT_ROWS);
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
}

// The index stands one row lower, as a subscript.
void write_coefficient_prompt(int index) {
  write_text(" a\n  ", index);
  goto_cell(cursor_column(), cursor_row() - 1);
  write_text("= ");
}

// The vector must already have its full size. Index counts from 1 as in the form shown, so
// coefficient 1 is stored at place 0, and b comes last. Giving up at one term ends the whole
// input.
bool input_coefficients(std::vector<std::string>& coefficients) {
  for (int index = 1; index < QUADRIC_COEFFICIENTS; ++index) {
    write_coefficient_prompt(index);
    if (!input_term(coefficients[index - 1])) return false;
    write_line();
  }
  write_text(" b= ");
  return input_term(coefficients.back());
}

std::optional<ProblemText> load_problem() {
  return load_problem_file(FILE_EXTENSION, decode, " Wrong file format!");
}

// The line after the last is a new one. Nothing ends the correction.
std::optional<int> ask_line_to_correct(const ProblemText& text) {
  const int last = std::min(text.row_count() + 1, MAX_SIZE);
  write_in(Colour::Red, concat("\n Correction in which line (1..", last, ")? "));
  write_text("(end = ENTER only) ");
  int line = 0;
  if (!input_int_in_range(line, 1, last)) return std::nullopt;
  return line;
}

void correct_line(ProblemText& text, int line) {
  std::string row;
  if (line <= text.row_count()) {
    row = text.rows[line - 1];
    // Taken out before editing, so that the new text is checked against the other rows only.
    // Otherwise the last complex row would still impose the complex limit while it is being made
    // real.
    text.rows.erase(text.rows.begin() + line - 1);
  }
  write_line(" Line ", line, ':');
  edit_row(row, text, edit_complex_formula_line);
  if (!row.empty()) text.rows.insert(text.rows.begin() + line - 1, row);
}

}  // namespace

// Each input leads straight back to the caller, even when it yields nothing. Only a failed load
// and the directory listing show the menu again.
std::optional<ProblemText> input_linear_algebra_problem() {
  for (;;) {
    switch (select_problem_kind()) {
      case Source::System: return input_system_or_matrix(ProblemKind::System);
      case Source::Matrix: return input_system_or_matrix(ProblemKind::Matrix);
      case Source::Quadric: return edit_quadric({ProblemKind::Quadric});
      case Source::File:
        if (std::optional<ProblemText> text = load_problem()) return text;
        break;
      case Source::Directory: list_directory(); break;
      case Source::PreviousMenu: return std::nullopt;
    }
  }
}

std::optional<ProblemText> edit_quadric(ProblemText quadric) {
  // Makes room for all coefficients: a new quadric starts with empty texts, while one handed over
  // for editing keeps those it has.
  quadric.rows.resize(QUADRIC_COEFFICIENTS);
  show_general_form();
  const bool complete = input_coefficients(quadric.rows);
  // What is asked next goes on below the last answer.
  const int row = cursor_row() + TEXT_ROWS - text_window_rows();
  // The row was computed first because the cursor is counted within the window. With a window
  // starting at row 8, its row 3 is row 10 of the screen. The full window is restored whether or
  // not the input was completed.
  set_full_text_window();
  goto_cell(1, row);
  if (!complete) return std::nullopt;
  return quadric;
}

std::optional<ProblemText> correct_lines(ProblemText text) {
  bool touched = false;
  while (const std::optional<int> line = ask_line_to_correct(text)) {
    correct_line(text, *line);
    touched = true;
  }
  // Ending without choosing a line returns nothing, as does removing every row; in both cases
  // there is no new problem to evaluate.
  if (!touched || text.rows.empty()) return std::nullopt;
  return text;
}

std::optional<ProblemText> input_second_matrix(int rows) {
  PrintFile.write_line("\n Give the elements of the second matrix line for line!");
  PrintFile.write_line(SEPARATION_HINT);
  PrintFile.write_line(PARAMETER_HINT);
  PrintFile.write_line(" The matrix must have ", rows, " lines!");
  PrintFile.write_line(" Absent elements will be setted to zero.");

  ProblemText matrix{ProblemKind::Matrix};
  std::string first_row;
  write_line_prompt(1);
  // The first row gets a single round: if it is refused, the whole input is given up, after a key
  // press that leaves time to read the message. The later rows are repeated until they are usable.
  if (!edit_row_once(first_row, matrix, edit_formula_line)) {
    press_any_key();
    return std::nullopt;
  }
  // A matrix without rows is a result of its own here, different from the nothing of a refused
  // row.
  if (first_row.empty()) return matrix;
  matrix.rows.push_back(first_row);
  input_rows(matrix, rows, edit_formula_line);
  return matrix;
}

// Expects the cursor on the line just below the one to be erased, and leaves it at the start of
// the cleared line for the next output.
void erase_previous_line() {
  goto_cell(1, cursor_row() - 1);
  clear_to_line_end();
}

}  // namespace orvalto::linalg::algebra
