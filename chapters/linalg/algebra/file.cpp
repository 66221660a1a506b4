/*
 * Turns a problem into the bytes of its file and back. encode writes the digit of the kind and the
 * rows, while decode tests the bytes in turn for kind, control characters, number of rows and
 * their length, and gives a problem only when all tests pass.
 */
#include "chapters/linalg/algebra/file.h"

#include <algorithm>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/file_fields.h"
#include "platform/text.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr std::size_t FILE_ROWS = 10;

bool is_control_character(char c) {
  return c < ' ';
}

}  // namespace

std::string encode(const ProblemText& text) {
  std::vector<std::string> rows = text.rows;
  // Missing rows are written as empty ones, which is where decode stops reading.
  rows.resize(FILE_ROWS);
  return concat(static_cast<int>(text.kind), join_fields(rows));
}

std::optional<ProblemText> decode(std::string_view bytes) {
  if (bytes.empty() || !is_one_of(bytes.front(), "123")) return std::nullopt;
  if (std::ranges::any_of(bytes, is_control_character)) return std::nullopt;
  const std::optional<FileFields> fields = split_fields(bytes.substr(1));
  // A row that the end of the file cuts off is not read, but those before it are.
  if (!fields || fields->texts.size() > FILE_ROWS) return std::nullopt;
  if (!fields->rest.empty() && fields->texts.size() == FILE_ROWS) return std::nullopt;

  ProblemText text{static_cast<ProblemKind>(bytes.front() - '0')};
  const bool quadric = text.kind == ProblemKind::Quadric;
  for (const std::string& field : fields->texts) {
    if (trimmed(field).empty()) break;
    // A quadric's row is a single formula and stays as it was typed; other rows are split into
    // entries and joined again in the uniform spacing.
    text.rows.push_back(quadric ? field : join_row(split_row(field)));
    if (text.rows.back().size() > MAX_TEXT_LENGTH) return std::nullopt;
  }
  if (text.row_count() < (quadric ? QUADRIC_COEFFICIENTS : 1)) return std::nullopt;
  return text;
}

}  // namespace orvalto::linalg::algebra
