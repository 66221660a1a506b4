/*
 * Writes a linear program as the bytes of its file and reads them back. Decoding works on a view
 * that shrinks from the front: the take_ helpers remove what they read, so they must run in the
 * order in which encode_program appends. Constraints are read while a field end lies ahead;
 * whatever follows the last one can only be sign flags.
 */
#include "chapters/linalg/programming/file.h"

#include <vector>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto::linalg::programming {
namespace {

char sign_flag(const LinearProgram& program, int variable) {
  return program.may_be_negative[variable] ? '0' : '1';
}

std::optional<int> take_digit(std::string_view& bytes, std::string_view allowed) {
  // On failure the view stays as it was.
  if (bytes.empty() || !is_one_of(bytes.front(), allowed)) return std::nullopt;
  const int digit = bytes.front() - '0';
  bytes.remove_prefix(1);
  return digit;
}

bool take_sign_flag(std::string_view& bytes, LinearProgram& program, int variable) {
  const std::optional<int> flag = take_digit(bytes, "01");
  // An empty optional equals no number, so a missing flag stores false here and is reported only
  // by the result.
  program.may_be_negative[variable] = flag == 0;
  return flag.has_value();
}

// No entries when the row is missing.
std::vector<std::string> take_entries(std::string_view& bytes) {
  return split_row(take_field(bytes).value_or(""));
}

bool take_objective(std::string_view& bytes, LinearProgram& program) {
  program.objective = join_row(take_entries(bytes));
  const std::optional<int> maximise = take_digit(bytes, "01");
  program.maximise = maximise == 1;
  return maximise && !program.objective.empty();
}

bool take_constraint(std::string_view& bytes, LinearProgram& program) {
  std::vector<std::string> entries = take_entries(bytes);
  const std::optional<int> relation = take_digit(bytes, "123");
  const int index = program.constraint_count();
  // Tested before back() and push_back(), which need an entry and a free place.
  if (entries.empty() || !relation || index == MAX_CONSTRAINTS) return false;
  const std::string right_side = entries.back();
  entries.pop_back();
  program.constraints.push_back({join_row(entries), static_cast<Relation>(*relation), right_side});
  // Constraint k carries the flag of variable k even when the program has fewer variables than
  // constraints.
  return take_sign_flag(bytes, program, index);
}

// Anything else at the end is the stump of a constraint.
bool take_last_sign_flags(std::string_view& bytes, LinearProgram& program) {
  if (bytes.empty()) return true;
  for (int j = program.constraint_count(); j < program.variable_count(); ++j) {
    if (!take_sign_flag(bytes, program, j)) return false;
  }
  return bytes.empty();
}

}  // namespace

std::string encode_program(const LinearProgram& program) {
  std::string bytes;
  append_field(bytes, row_in_file(program.objective));
  bytes += program.maximise ? '1' : '0';
  int variable = 0;
  for (const ConstraintLine& line : program.constraints) {
    append_field(bytes, row_in_file(line.row()));
    bytes += concat(static_cast<int>(line.relation), sign_flag(program, variable++));
  }
  std::string last_flags;
  while (variable < program.variable_count()) last_flags += sign_flag(program, variable++);
  // With two constraints and four variables, the last one free, "10" is appended; "11" would be
  // left out.
  return contains(last_flags, '0') ? bytes + last_flags : bytes;
}

std::optional<LinearProgram> decode_program(std::string_view bytes) {
  bytes = without_last_line_end(bytes);
  LinearProgram program;
  if (!take_objective(bytes, program)) return std::nullopt;
  while (contains(bytes, FIELD_END)) {
    if (!take_constraint(bytes, program)) return std::nullopt;
  }
  // Must come before the last flags, whose loop indexes the bitset up to variable_count().
  if (program.variable_count() > MAX_VARIABLES) return std::nullopt;
  if (!take_last_sign_flags(bytes, program)) return std::nullopt;
  return program;
}

}  // namespace orvalto::linalg::programming
