/*
 * Turns a Display into a picture and writes to nothing but the caller's frame. render_frame gives
 * the frame its size first, because both paths then fill it without checking bounds. The graphics
 * path maps each stored pixel through the display's own registers; the text path draws each cell
 * from its glyph with the standard registers. Both look colours up in a Palette that is built anew
 * for each picture.
 */
#include "platform/frame.h"

#include <algorithm>

#include "platform/fonts.h"
#include "platform/palette.h"

namespace orvalto {
namespace {

class Palette {
 public:
  template <typename RegisterOf>
  explicit Palette(RegisterOf register_of) {
    // Scales 0..63 to 0..255 and rounds down: 21 gives 21 * 255 / 63 = 85.
    const auto level = [](Rgb intensity) { return intensity * 255 / FULL_INTENSITY; };
    for (int i = 0; i < COLOUR_COUNT; ++i) {
      const ColourRegister look = register_of(colour_number(i));
      looks_[i] = level(look.red) << 16 | level(look.green) << 8 | level(look.blue);
    }
  }

  Rgb operator[](Colour colour) const { return looks_[static_cast<int>(colour) % COLOUR_COUNT]; }

 private:
  std::array<Rgb, COLOUR_COUNT> looks_{};
};

int register_number(Colour colour) {
  return REGISTER_OF_COLOUR[static_cast<int>(colour) % COLOUR_COUNT];
}

void render_graphics(const Display& source, Frame& frame) {
  const Palette palette([&](Colour colour) {
    // Black pixels stay stored as Black; only their look comes from the background colour's
    // register, so a new background needs no pixel rewritten.
    return source.registers[register_number(colour == Colour::Black ? source.background : colour)];
  });
  auto out = frame.begin();
  for (const auto& row : source.pixels) {
    for (const Colour colour : row) *out++ = palette[colour];
  }
}

// The 25 text rows fill the whole height, so a cell is a little taller than its glyph.
constexpr int GLYPH_TOP_MARGIN = 2;
constexpr int CURSOR_TOP = 13;
constexpr int CURSOR_BOTTOM = 14;

// Multiplying before dividing spreads the remainder: rows start at 0, 19, 38, 57, 76 and 96, so a
// cell is 19 or 20 pixels high.
int top_of_row(int row) {
  return row * SCREEN_HEIGHT / TEXT_ROWS;
}

// Shades, frame lines and blocks go on into the margins, so that they join up.
std::uint8_t glyph_row(char character, int y) {
  const GlyphRows glyph = console_glyph(character);
  if (y >= 0 && y < CONSOLE_GLYPH_HEIGHT) return glyph[y];
  if (character < U'░'_cp || character > U'▀'_cp) return 0;
  // Shades wrap round, so y = -2 takes glyph row 14 and y = 16 takes row 0; the other characters
  // repeat their end rows.
  if (character <= U'▓'_cp) return glyph[(y + CONSOLE_GLYPH_HEIGHT) % CONSOLE_GLYPH_HEIGHT];
  return y < 0 ? glyph.front() : glyph.back();
}

void render_cell(int column, int row, TextCell cell, bool has_cursor, const Palette& palette,
                 Frame& frame) {
  for (int y = top_of_row(row); y < top_of_row(row + 1); ++y) {
    const int glyph_y = y - top_of_row(row) - GLYPH_TOP_MARGIN;
    const bool underlined = has_cursor && glyph_y >= CURSOR_TOP && glyph_y <= CURSOR_BOTTOM;
    const std::uint8_t bits = underlined ? 0xff : glyph_row(cell.character, glyph_y);
    for (int x = 0; x < GLYPH_SIZE; ++x) {
      frame[y * SCREEN_WIDTH + column * GLYPH_SIZE + x] =
          palette[glyph_bit(bits, x) ? cell.colour : cell.background];
    }
  }
}

void render_text(const Display& source, BlinkPhase phase, Frame& frame) {
  const Palette palette([](Colour colour) { return standard_register(register_number(colour)); });
  const TextCursor cursor = source.cursor;
  const bool cursor_on = phase == BlinkPhase::On && cursor.shape != CursorShape::Hidden;
  for (int row = 0; row < TEXT_ROWS; ++row) {
    for (int column = 0; column < TEXT_COLUMNS; ++column) {
      TextCell cell = source.cells[row][column];
      if (cell.blink == Blink::Yes && phase == BlinkPhase::Off) cell.character = ' ';
      // The cursor counts from 1 and the cells from 0: column 1, row 1 is cells[0][0].
      const bool has_cursor = cursor_on && cursor.column == column + 1 && cursor.row == row + 1;
      render_cell(column, row, cell, has_cursor, palette, frame);
    }
  }
}

}  // namespace

void render_frame(const Display& source, BlinkPhase phase, Frame& frame) {
  frame.resize(SCREEN_WIDTH * SCREEN_HEIGHT);
  if (source.graphics_on) {
    render_graphics(source, frame);
  } else {
    render_text(source, phase, frame);
  }
}

}  // namespace orvalto
