// The 80 x 25 text screen. Columns and rows count from 1 and are relative to the text window.
// While graphics is on, written text appears on the picture in cells of 8 x 16 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/colour.h"
#include "platform/text.h"

namespace orvalto {

inline constexpr int TEXT_COLUMNS = 80;
inline constexpr int TEXT_ROWS = 25;

// Confines writing, scrolling and clearing to this part of the screen (screen coordinates) and
// puts the cursor on its first cell. Corners that make no window are ignored.
void set_text_window(int x1, int y1, int x2, int y2);
void set_full_text_window();
int text_window_columns();
int text_window_rows();

enum class Blink : bool { No, Yes };

void set_text_colour(Colour colour, Blink blink = Blink::No);
// A background has eight colours only: White shows as LightGrey, Yellow as Brown.
void set_text_background(Colour colour);
Colour text_colour();

// Blanks in the current colours; the cursor goes to the window's first cell.
void clear_window();
// Blanks from the cursor to the window's right edge; the cursor stays.
void clear_to_line_end();

// Moves the cursor. A cell outside the window is ignored.
void goto_cell(int column, int row);
int cursor_column();
int cursor_row();

enum class CursorShape : std::uint8_t { Underline, Hidden };

CursorShape cursor_shape();
void set_cursor_shape(CursorShape shape);

inline constexpr char BELL = '\a';

// Writes at the cursor, wrapping at the window's right edge and scrolling at its bottom. '\n' is a
// line end, '\r' goes to the first column, '\b' one cell back, and BELL rings.
void write_characters(std::string_view text);

// The same for any pieces: write_line(" Point ", number, ": ").
template <TextPiece... Pieces>
void write_text(const Pieces&... pieces) {
  write_characters(concat(pieces...));
}
template <TextPiece... Pieces>
void write_line(const Pieces&... pieces) {
  write_characters(concat(pieces..., '\n'));
}

// Sets one cell of the window in the current colours; the cursor stays and nothing scrolls.
void put_character(int column, int row, char character);

struct TextCell {
  char character = ' ';
  Colour colour = Colour::LightGrey;
  Colour background = Colour::Black;
  Blink blink = Blink::No;
};
using TextScreen = std::array<std::array<TextCell, TEXT_COLUMNS>, TEXT_ROWS>;

// A copy of all cells, and putting it back. Window, cursor and colours are not part of it.
TextScreen save_text_screen();
void restore_text_screen(const TextScreen& screen);

}  // namespace orvalto
