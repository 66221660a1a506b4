// The shapes of the characters.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

namespace orvalto {

// The console's glyphs are as wide as those of the graphics font and twice as tall.
inline constexpr int CONSOLE_GLYPH_HEIGHT = 16;

// A glyph's rows from the top; the highest bit of a row is its leftmost pixel.
using GlyphRows = std::span<const std::uint8_t>;
GlyphRows graphics_glyph(char character);
GlyphRows console_glyph(char character);

constexpr bool glyph_bit(std::uint8_t row, int x) {
  return (row << x & 0x80) != 0;
}

struct Stroke {
  int x1;
  int y1;
  int x2;
  int y2;
};

// A text in a stroked font, in pixels from its top left corner.
struct StrokedText {
  std::vector<Stroke> strokes;
  int width = 0;
  int height = 0;
};
StrokedText stroke_text(Font font, int size, std::string_view text);

// The font files, which the build embeds.
extern const std::string_view FONT_FILE_8X8;
extern const std::string_view FONT_FILE_8X16;
extern const std::string_view FONT_FILE_TITLE;
extern const std::string_view FONT_FILE_SUBTITLE;

}  // namespace orvalto
