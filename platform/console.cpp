/*
 * Writes text into a window of the shared display, as character cells or, while graphics is on, as
 * pixels painted straight onto the picture. Public calls take positions relative to the window and
 * turn them into screen positions counted from 1, which the helpers work in. Written text passes
 * character by character through one switch that handles control signs, wrapping and scrolling.
 * The cursor lies in the shared display, so it is pulled back into the window before text is
 * written at it.
 */
#include "platform/console.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/fonts.h"

namespace orvalto {
namespace {

// Window and colours are each program's own; cells and cursor are shared.
struct TextWindow {
  int left = 1;
  int top = 1;
  int right = TEXT_COLUMNS;
  int bottom = TEXT_ROWS;
};
TextWindow window;
TextCell blank;

// Another program may have left the cursor outside this one's window.
TextCursor& cursor() {
  TextCursor& shared = display().cursor;
  shared.column = std::clamp(shared.column, window.left, window.right);
  shared.row = std::clamp(shared.row, window.top, window.bottom);
  return shared;
}

bool in_window(int column, int row) {
  return column >= 1 && column <= text_window_columns() && row >= 1 && row <= text_window_rows();
}

// Uses the text colour on black only; background and blink have no effect on the picture. With
// glyphs 16 pixels high, row 15 covers pixel rows (15 - 1) * 16 = 224 to 239.
void paint_cell(int column, int row, char character) {
  const GlyphRows glyph = console_glyph(character);
  for (int y = 0; y < CONSOLE_GLYPH_HEIGHT; ++y) {
    auto& pixels = display().pixels[(row - 1) * CONSOLE_GLYPH_HEIGHT + y];
    for (int x = 0; x < GLYPH_SIZE; ++x) {
      pixels[(column - 1) * GLYPH_SIZE + x] = glyph_bit(glyph[y], x) ? blank.colour : Colour::Black;
    }
  }
}

void set_cell(int column, int row, char character) {
  if (display().graphics_on) {
    paint_cell(column, row, character);
    return;
  }
  TextCell& cell = display().cells[row - 1][column - 1];
  cell = blank;
  cell.character = character;
}

void clear_row(int row, int from_column) {
  for (int column = from_column; column <= window.right; ++column) set_cell(column, row, ' ');
}

void scroll_up() {
  // The picture is not moved, so in graphics further lines overwrite the window's bottom row.
  if (display().graphics_on) return;
  TextScreen& cells = display().cells;
  for (int row = window.top; row < window.bottom; ++row) {
    // Rows count from 1 but the array from 0, so cells[row] is the line below and cells[row - 1]
    // the line itself. Going from the top down, each line is copied before it is overwritten.
    std::copy_n(&cells[row][window.left - 1], text_window_columns(),
                &cells[row - 1][window.left - 1]);
  }
  clear_row(window.bottom, window.left);
}

void start_new_line(TextCursor& at) {
  at.column = window.left;
  if (at.row < window.bottom) {
    ++at.row;
  } else {
    scroll_up();
  }
}

void write_character(char character) {
  TextCursor& at = cursor();
  switch (character) {
    case BELL: ++display().bells; break;
    case '\b': at.column = std::max(at.column - 1, window.left); break;
    case '\r': at.column = window.left; break;
    case '\n': start_new_line(at); break;
    default:
      set_cell(at.column, at.row, character);
      if (at.column < window.right) {
        ++at.column;
      } else {
        // Wrapping happens at once, so filling the last cell of a text window already scrolls it.
        start_new_line(at);
      }
  }
}

}  // namespace

void set_text_window(int x1, int y1, int x2, int y2) {
  // A refused window leaves the old one and the cursor as they were.
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > TEXT_COLUMNS || y2 > TEXT_ROWS) return;
  window = {x1, y1, x2, y2};
  goto_cell(1, 1);
}

void set_full_text_window() {
  set_text_window(1, 1, TEXT_COLUMNS, TEXT_ROWS);
}

int text_window_columns() {
  return window.right - window.left + 1;
}

int text_window_rows() {
  return window.bottom - window.top + 1;
}

void set_text_colour(Colour colour, Blink blink) {
  blank.colour = colour;
  blank.blink = blink;
}

void set_text_background(Colour colour) {
  constexpr int BACKGROUND_COLOURS = 8;
  blank.background = colour_number(static_cast<int>(colour) % BACKGROUND_COLOURS);
}

Colour text_colour() {
  return blank.colour;
}

void clear_window() {
  for (int row = window.top; row <= window.bottom; ++row) clear_row(row, window.left);
  goto_cell(1, 1);
}

void clear_to_line_end() {
  clear_row(cursor().row, cursor().column);
}

void goto_cell(int column, int row) {
  if (!in_window(column, row)) return;
  // In a window whose left edge is 11, column 3 lands on screen column 11 + 3 - 1 = 13.
  display().cursor.column = window.left + column - 1;
  display().cursor.row = window.top + row - 1;
}

int cursor_column() {
  return cursor().column - window.left + 1;
}

int cursor_row() {
  return cursor().row - window.top + 1;
}

CursorShape cursor_shape() {
  return display().cursor.shape;
}

void set_cursor_shape(CursorShape shape) {
  display().cursor.shape = shape;
}

void write_characters(std::string_view text) {
  for (const char character : text) write_character(character);
}

void put_character(int column, int row, char character) {
  if (in_window(column, row)) set_cell(window.left + column - 1, window.top + row - 1, character);
}

TextScreen save_text_screen() {
  return display().cells;
}

void restore_text_screen(const TextScreen& screen) {
  display().cells = screen;
}

}  // namespace orvalto
