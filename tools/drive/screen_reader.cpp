/*
 * Turns the cells of the text screen into strings: the whole screen for output, the joined rows
 * for a search, or the bar at the cursor. Cells whose text cannot be seen read as blanks in the
 * first two.
 */
#include "tools/drive/screen_reader.h"

namespace orvalto::drive {
namespace {

std::string row_text(const Display& screen, int row) {
  std::string text;
  for (const TextCell& cell : screen.cells[row]) {
    const bool invisible = cell.colour == cell.background || cell.character == 0;
    text += invisible ? ' ' : cell.character;
  }
  return text;
}

// A frame has the colours of a highlight, and a caption may touch it.
bool is_frame_character(char character) {
  return character >= U'│'_cp && character <= U'┌'_cp;
}

bool continues_bar(const TextCell& cell, const TextCell& bar) {
  return cell.background == bar.background && cell.colour == bar.colour &&
         !is_frame_character(cell.character);
}

}  // namespace

std::string screen_text(const Display& screen) {
  if (screen.graphics_on) return "graphics\n";
  std::string text;
  for (int row = 0; row < TEXT_ROWS; ++row) {
    // Trimming comes before the conversion, while one character is still one column. In a blank
    // row npos + 1 wraps to 0 and leaves an empty line.
    const std::string line = row_text(screen, row);
    text += to_utf8(line.substr(0, line.find_last_not_of(' ') + 1)) + '\n';
  }
  return text;
}

bool text_screen_shows(const Display& screen, std::string_view text) {
  std::string all;
  for (int row = 0; row < TEXT_ROWS; ++row) all += row_text(screen, row);
  return contains(all, text);
}

std::optional<std::string> highlighted_caption(const Display& screen) {
  const auto& row = screen.cells[screen.cursor.row - 1];
  const int start = screen.cursor.column - 1;
  // The cursor counts from 1, the cells from 0. A matching cell to the left means that the cursor
  // is inside a bar, not at its start.
  if (start > 0 && continues_bar(row[start - 1], row[start])) return std::nullopt;
  std::string caption;
  for (int at = start; at < TEXT_COLUMNS && continues_bar(row[at], row[start]); ++at) {
    caption += row[at].character;
  }
  if (trimmed(caption).empty()) return std::nullopt;
  return std::string(trimmed(caption));
}

}  // namespace orvalto::drive
