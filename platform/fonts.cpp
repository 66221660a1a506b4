#include "platform/fonts.h"

#include "platform/real6.h"

namespace orvalto {
namespace {

GlyphRows bitmap_glyph(std::string_view file, char character, std::size_t height) {
  constexpr std::size_t HEADER_BYTES = 4;
  const std::string_view rows = file.substr(HEADER_BYTES + character * height, height);
  return {reinterpret_cast<const std::uint8_t*>(rows.data()), rows.size()};
}

// A stroked font has one line for each character from the blank on: eight bytes of numbering, then
// pairs of coordinates, each written as its distance from 'R'. The first pair holds the left and
// the right margin, and the pair " R" lifts the pen.
constexpr std::size_t NUMBERING_BYTES = 8;
constexpr char COORDINATE_ZERO = 'R';
constexpr int GLYPH_TOP = -16;
constexpr int GLYPH_HEIGHT = 32;

// The size at which one unit of the font is one pixel.
constexpr int TITLE_NATURAL_SIZE = 4;
constexpr int SUBTITLE_NATURAL_SIZE = 5;

std::string_view glyph_coordinates(std::string_view file, char character) {
  if (character < ' ' || character > '~') character = ' ';
  for (char skipped = ' '; skipped < character; ++skipped) file.remove_prefix(file.find('\n') + 1);
  return file.substr(0, file.find('\n')).substr(NUMBERING_BYTES);
}

void append_glyph(StrokedText& text, std::string_view coordinates, Extended scale) {
  const auto scaled = [scale](int units) { return round_to_int(units * scale); };
  const char left = coordinates[0];
  const auto x_at = [&](std::size_t i) { return text.width + scaled(coordinates[i] - left); };
  const auto y_at = [&](std::size_t i) {
    return scaled(coordinates[i + 1] - COORDINATE_ZERO - GLYPH_TOP);
  };
  for (std::size_t from = 2, to = 4; to + 1 < coordinates.size(); from += 2, to += 2) {
    if (coordinates[from] == ' ' || coordinates[to] == ' ') continue;
    text.strokes.push_back({x_at(from), y_at(from), x_at(to), y_at(to)});
  }
  text.width += scaled(coordinates[1] - left);
}

}  // namespace

GlyphRows graphics_glyph(char character) {
  return bitmap_glyph(FONT_FILE_8X8, character, GLYPH_SIZE);
}

GlyphRows console_glyph(char character) {
  return bitmap_glyph(FONT_FILE_8X16, character, CONSOLE_GLYPH_HEIGHT);
}

StrokedText stroke_text(Font font, int size, std::string_view text) {
  const std::string_view file = font == Font::Title ? FONT_FILE_TITLE : FONT_FILE_SUBTITLE;
  const Extended scale = static_cast<Extended>(size) /
                         (font == Font::Title ? TITLE_NATURAL_SIZE : SUBTITLE_NATURAL_SIZE);
  StrokedText result{.height = round_to_int(GLYPH_HEIGHT * scale)};
  for (const char character : text) append_glyph(result, glyph_coordinates(file, character), scale);
  return result;
}

}  // namespace orvalto
