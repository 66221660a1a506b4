/*
 * Converts between a row of text and its entries, which are separated by blanks, and checks, pads
 * and evaluates such rows. split_row is the common way in; append_entry is the way back and leaves
 * a blank behind each entry, so join_row yields a row to which more can be appended.
 */
#include "kit/dialogs/entry_rows.h"

#include <algorithm>

#include "engine/formula/formula.h"
#include "kit/dialogs/value_input.h"
#include "kit/text/number_text.h"
#include "platform/console.h"

namespace orvalto {
namespace {

// Leaves room for a blank before the entry and one behind it.
constexpr std::size_t MAX_ROW_AND_ENTRY_LENGTH = MAX_TEXT_LENGTH - 2;

}  // namespace

std::vector<std::string> split_row(std::string_view row) {
  std::vector<std::string> entries;
  // Trimming before each entry keeps runs of blanks from giving empty entries; a row of blanks
  // gives none.
  for (row = trimmed(row); !row.empty(); row = trimmed(row)) {
    const std::size_t length = std::min(row.find(' '), row.size());
    entries.emplace_back(row.substr(0, length));
    row.remove_prefix(length);
  }
  return entries;
}

std::string join_row(std::span<const std::string> entries) {
  std::string row;
  for (const std::string& entry : entries) append_entry(row, entry);
  return row;
}

void append_entry(std::string& row, std::string_view entry) {
  if (!row.empty() && row.back() != ' ') row += ' ';
  // Blanks inside an entry would split it at the next reading, so "X + 1" is stored as "X+1 ".
  row += remove_blanks(entry) + ' ';
}

bool entry_fits(std::string_view row, std::string_view entry) {
  return row.size() + entry.size() <= MAX_ROW_AND_ENTRY_LENGTH;
}

std::string_view row_in_file(std::string_view row) {
  // The blank behind the last entry can go, since split_row does not need it.
  if (row.size() > MAX_TEXT_LENGTH && row.ends_with(' ')) row.remove_suffix(1);
  return row;
}

std::string padded_row(std::string_view row, std::size_t count, Padding padding) {
  std::vector<std::string> entries = split_row(row);
  if (entries.size() < count) {
    // Filling "1 2" up to four entries gives "1 0 0 2 " here and otherwise "1 2 0 0 ". An empty
    // row has no last entry to step back over.
    const bool before_last = padding == Padding::BeforeLast && !entries.empty();
    entries.insert(entries.end() - (before_last ? 1 : 0), count - entries.size(), "0");
  }
  return join_row(entries);
}

bool check_row(std::string_view row, std::size_t max_entries, std::string_view too_many_message) {
  std::vector<std::string> entries = split_row(row);
  // A row of blanks gets the compiler's answer to an empty text.
  if (entries.empty()) entries.emplace_back();
  CompiledFormula compiled;
  for (const std::string& entry : entries) {
    if (compile_formula("PQ", entry, compiled)) {
      write_line(FormulaErrorText);
      return false;
    }
  }
  // Reported after the loop, so a faulty formula takes precedence over the number of entries.
  if (entries.size() > max_entries) write_line(too_many_message);
  return entries.size() <= max_entries;
}

// One entry without a value discards the whole row, whereas a blank row gives an empty list.
std::optional<std::vector<Extended>> evaluate_row(std::string_view row) {
  std::vector<Extended> values;
  for (const std::string& entry : split_row(row)) {
    const std::optional<Extended> value = evaluate_term(entry);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

ParameterSet parameters_in_rows(std::span<const std::string> rows) {
  ParameterSet found;
  for (const std::string& row : rows) {
    // The first empty row ends the search, and parameters in later rows are not counted.
    if (row.empty()) break;
    found |= parameters_in_text(row);
  }
  return found;
}

}  // namespace orvalto
