/*
 * Derives from the typed rows of a linear program its size, parameters, numbers and display text.
 * The rows stay text, and evaluate_linear_program computes them for the present p and q.
 * solve_linear_program stores the simplex result of those numbers in the program; after a change
 * of a row, p or q it must be called again before the solution is read.
 */
#include "chapters/linalg/programming/problem.h"

#include <algorithm>
#include <utility>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/value_input.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::linalg::programming {
namespace {

int entry_count(std::string_view row) {
  return static_cast<int>(split_row(row).size());
}

// `rest` is what must still fit behind the row.
void pad(std::string& row, int count, std::string_view rest) {
  for (int missing = count - entry_count(row); missing > 0; --missing) {
    // Room for `rest` is kept because ConstraintLine::row() later appends the right side to the
    // same text. A zero that does not fit is left out, and the shorter row still means the same.
    if (entry_fits(row, concat("0", rest))) append_entry(row, "0");
  }
}

std::string linear_form(std::string_view row) {
  return linear_form_text(split_row(row));
}

std::string sign_conditions(const LinearProgram& program) {
  std::string names;
  for (int j = 0, count = program.variable_count(); j < count; ++j) {
    // With the second of three variables free, the text becomes "x1, x3 >=0".
    if (program.may_be_negative[j]) continue;
    names += concat(names.empty() ? "" : ", ", numbered_variable(j));
  }
  return names.empty() ? names : names + " >=0";
}

}  // namespace

std::string ConstraintLine::row() const {
  std::string text = coefficients;
  append_entry(text, right_side);
  return text;
}

// Right sides do not count: an objective of two entries and a constraint of three coefficients
// give 3.
int LinearProgram::variable_count() const {
  int count = entry_count(objective);
  for (const ConstraintLine& line : constraints) {
    count = std::max(count, entry_count(line.coefficients));
  }
  return count;
}

void pad_program_lines(LinearProgram& program) {
  const int count = program.variable_count();
  pad(program.objective, count, "");
  for (ConstraintLine& line : program.constraints) pad(line.coefficients, count, line.right_side);
}

ParameterSet detect_program_parameters(const LinearProgram& program) {
  ParameterSet found = parameters_in_text(program.objective);
  // Searches the whole row, so a parameter that occurs only in a right side is found too.
  for (const ConstraintLine& line : program.constraints) found |= parameters_in_text(line.row());
  return found;
}

std::optional<NumericProgram> evaluate_linear_program(const LinearProgram& program) {
  const int count = program.variable_count();
  const auto values_of = [count](std::string_view row) {
    // Padding gives the coefficient rows one common length, which the simplex method and the graph
    // rely on when they index them.
    return evaluate_row(padded_row(row, count, Padding::AtEnd));
  };
  auto objective = values_of(program.objective);
  if (!objective) return std::nullopt;
  NumericProgram numbers{std::move(*objective), program.maximise, {}, {}};
  for (const ConstraintLine& line : program.constraints) {
    auto coefficients = values_of(line.coefficients);
    const auto right_side = evaluate_term(line.right_side);
    if (!coefficients || !right_side) return std::nullopt;
    numbers.constraints.push_back({std::move(*coefficients), line.relation, *right_side});
  }
  for (int j = 0; j < count; ++j) numbers.nonnegative.push_back(!program.may_be_negative[j]);
  return numbers;
}

void solve_linear_program(LinearProgram& program) {
  const std::optional<NumericProgram> numbers = evaluate_linear_program(program);
  // When an entry has no value, an empty solution replaces the old one, so no optimum of an
  // earlier p or q remains.
  program.solution = numbers ? solve_by_simplex(*numbers) : Solution{};
}

ProgramDisplay build_program_display(const LinearProgram& program) {
  ProgramDisplay display;
  display.objective =
      concat("OF=", linear_form(program.objective), program.maximise ? " ==> Max" : " ==> Min");
  for (const ConstraintLine& line : program.constraints) {
    // Relation counts from 1 and the array from 0, so the value 2 picks ">=".
    const std::string_view sign = RELATION_SIGNS[static_cast<int>(line.relation) - 1];
    display.constraints.push_back(
        concat(linear_form(line.coefficients), ' ', sign, ' ', line.right_side));
  }
  display.sign_conditions = sign_conditions(program);
  return display;
}

}  // namespace orvalto::linalg::programming
