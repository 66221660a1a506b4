// The chapters' files are made of texts that each end in ";".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvalto {

inline constexpr char FIELD_END = ';';

void append_field(std::string& bytes, std::string_view text);
std::string join_fields(std::span<const std::string> texts);

// Takes the first field and its ";" off the bytes. Nothing, and the bytes stay, when no ";" comes
// within the length of a text.
std::optional<std::string> take_field(std::string_view& bytes);

// The bytes without the line end or end-of-file mark that a text editor may have left behind them.
std::string_view without_last_line_end(std::string_view bytes);

struct FileFields {
  std::vector<std::string> texts;
  std::string rest;  // what follows the last ";"
};

// All the fields. Nothing when one of them, or the rest, is longer than a text may be.
std::optional<FileFields> split_fields(std::string_view bytes);

}  // namespace orvalto
