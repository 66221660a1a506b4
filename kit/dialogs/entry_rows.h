// A row of a problem table is a text of expressions in p and q, each followed by one blank.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/dialogs/parameters.h"
#include "platform/real6.h"

namespace orvalto {

// Any run of blanks separates two entries.
std::vector<std::string> split_row(std::string_view row);
// Blanks inside an entry are dropped, so that it stays one entry.
std::string join_row(std::span<const std::string> entries);
void append_entry(std::string& row, std::string_view entry);
// Whether the row still keeps to the length of a text with this entry added.
bool entry_fits(std::string_view row, std::string_view entry);
// The row as a file holds it. A file may leave out the blank after the last entry, and a row that
// was read so is one character longer in memory; its file goes without that blank again, so that
// it stays within the length of a text and can be read back.
std::string_view row_in_file(std::string_view row);

// In a row that ends with a right side, missing coefficients belong before it.
enum class Padding : bool { AtEnd, BeforeLast };
// The row with as many "0" entries as it needs to have `count`.
std::string padded_row(std::string_view row, std::size_t count, Padding padding);

// Whether a typed row has entries, each of them compiles, and there are at most `max_entries`. If
// not, the compiler's message or `too_many_message` is written on a line.
bool check_row(std::string_view row, std::size_t max_entries, std::string_view too_many_message);

// The entries' values for the present p and q; nothing when one of them has none.
std::optional<std::vector<Extended>> evaluate_row(std::string_view row);

// The parameters in the rows up to the first empty one.
ParameterSet parameters_in_rows(std::span<const std::string> rows);

}  // namespace orvalto
