/*
 * Works on problems as typed text, without evaluating a formula. The column count is taken from
 * the longest row, and the shorter rows are filled with zeros to match it.
 */
#include "chapters/linalg/algebra/problem_text.h"

#include <algorithm>

#include "chapters/linalg/algebra/complex_entry.h"
#include "kit/dialogs/entry_rows.h"
#include "platform/text.h"

namespace orvalto::linalg::algebra {

bool is_complex(const ProblemText& text) {
  return text.is_system() && std::ranges::any_of(text.rows, has_imaginary_unit);
}

int column_count(const ProblemText& text) {
  const int right_side = text.is_system() ? 1 : 0;
  // Never less than 1, even for a system whose rows hold nothing but a right side.
  int columns = 1;
  for (const std::string& row : text.rows) {
    columns = std::max(columns, static_cast<int>(split_row(row).size()) - right_side);
  }
  return columns;
}

std::vector<std::string> padded_rows(const ProblemText& text) {
  const int columns = column_count(text);
  std::vector<std::string> rows = text.rows;
  for (std::string& row : rows) {
    // In a system the zeros go before the right side, which must stay last: with three unknowns, 1
    // 2 5 becomes 1 2 0 5.
    row = text.is_system() ? padded_row(row, columns + 1, Padding::BeforeLast)
                           : padded_row(row, columns, Padding::AtEnd);
  }
  return rows;
}

void pad_rows(ProblemText& text) {
  if (text.kind == ProblemKind::Quadric) return;
  const std::vector<std::string> padded = padded_rows(text);
  for (std::size_t i = 0; i < padded.size(); ++i) {
    // A row that would grow too long stays as typed, so callers cannot rely on equal lengths
    // afterwards.
    if (padded[i].size() <= MAX_TEXT_LENGTH) text.rows[i] = padded[i];
  }
}

}  // namespace orvalto::linalg::algebra
