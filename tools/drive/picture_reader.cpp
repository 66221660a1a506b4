/*
 * Looks for a text by turning it into a stencil, the list of pixels it would set, and laying that
 * on every position of the frame from the top down. A position matches when its ink has one colour
 * and the gaps do not share it. The exact bitmap stencils go first, then the letter by letter
 * search that tolerates lines, and last the stroked fonts, which need a new stencil for each font
 * and size.
 */
#include "tools/drive/picture_reader.h"

#include <algorithm>
#include <vector>

#include "platform/fonts.h"
#include "platform/raster.h"
#include "tools/drive/letter_reader.h"

namespace orvalto::drive {
namespace {

constexpr int MAX_STROKED_SIZE = 16;

// The pixels that a text would set. It is seen where all of them have one colour and the pixels
// between them have not.
struct Stencil {
  int width = 0;
  int height = 0;
  std::vector<Pixel> ink;
  // In a stroked font the neighbouring letters reach in a little.
  int stray_pixels_allowed = 0;
};

// The height comes from the font's own glyph, so fonts of different heights share this code. Ink
// is listed letter by letter, which puts its front and back in the first and last letters that
// have any.
Stencil bitmap_stencil(std::string_view text, GlyphRows (*glyph_of)(char)) {
  Stencil stencil{.height = static_cast<int>(glyph_of(' ').size())};
  for (const char character : text) {
    for (int i = 0; i < GLYPH_SIZE * stencil.height; ++i) {
      const Pixel at{i % GLYPH_SIZE, i / GLYPH_SIZE};
      if (glyph_bit(glyph_of(character)[at.y], at.x)) {
        stencil.ink.push_back({stencil.width + at.x, at.y});
      }
    }
    stencil.width += GLYPH_SIZE;
  }
  return stencil;
}

Stencil turned_upward(Stencil stencil) {
  // A quarter turn to the left: in a text 24 wide, the pixel (0, 2) goes to (2, 23), so the text
  // starts at the bottom. This needs the old width, hence the swap comes after.
  for (Pixel& at : stencil.ink) at = {at.y, stencil.width - 1 - at.x};
  std::swap(stencil.width, stencil.height);
  return stencil;
}

Stencil stroked_stencil(std::string_view text, Font font, int size) {
  const StrokedText stroked = stroke_text(font, size, text);
  Stencil stencil{.width = stroked.width, .height = stroked.height};
  const PixelArea area{{0, stencil.width - 1}, {0, stencil.height - 1}};
  const auto ink = [&](Coordinate x, Coordinate y) {
    // Ink outside the area is dropped, because gaps_are_clear() uses these positions as indices.
    // Strokes that meet may add a pixel twice, which changes nothing.
    if (area.x.holds(x) && area.y.holds(y)) {
      stencil.ink.push_back({static_cast<int>(x), static_cast<int>(y)});
    }
  };
  for (const Stroke& line : stroked.strokes) {
    trace_line(line.x1, line.y1, line.x2, line.y2, LineStyle::Thin, area, ink);
  }
  // A height of 20 allows 5 stray pixels.
  stencil.stray_pixels_allowed = stencil.height / 4;
  return stencil;
}

// A stencil laid on the frame with its top left corner at `corner`.
class Placement {
 public:
  Placement(const Frame& frame, const Stencil& stencil, Pixel corner)
      : frame_(frame), stencil_(stencil), corner_(corner), colour_(at(stencil.ink.front())) {}

  // Three sample pixels are tested before the full comparison, so that empty paper is dismissed
  // after a few reads.
  bool shows_text() const {
    const std::vector<Pixel>& ink = stencil_.ink;
    return !is_in_plain_area(ink.front()) && is_inked(ink.back()) &&
           !is_in_plain_area(ink.back()) && !is_in_plain_area(ink[ink.size() / 2]) &&
           std::all_of(ink.begin(), ink.end(), [&](Pixel pixel) { return is_inked(pixel); }) &&
           gaps_are_clear();
  }

 private:
  Rgb at(Pixel pixel) const {
    return frame_[(corner_.y + pixel.y) * SCREEN_WIDTH + corner_.x + pixel.x];
  }
  bool is_inked(Pixel pixel) const { return at(pixel) == colour_; }

  // The quick way out for most places: no letter holds a solid square of four pixels a side.
  bool is_in_plain_area(Pixel pixel) const {
    constexpr int SIDE = 4;
    // The square is shifted to stay inside the stencil and still hold the pixel: with a width of
    // 24, the pixel at x = 23 gives left = 20.
    const int left = std::min(pixel.x, stencil_.width - SIDE);
    const int top = std::clamp(pixel.y - 1, 0, stencil_.height - SIDE);
    for (int i = 0; i < SIDE * SIDE; ++i) {
      if (!is_inked({left + i % SIDE, top + i / SIDE})) return false;
    }
    return true;
  }

  bool gaps_are_clear() const {
    std::vector<bool> is_ink(stencil_.width * stencil_.height);
    for (const Pixel pixel : stencil_.ink) is_ink[pixel.y * stencil_.width + pixel.x] = true;
    int strays = 0;
    for (int i = 0; i < std::ssize(is_ink); ++i) {
      const bool stray = !is_ink[i] && is_inked({i % stencil_.width, i / stencil_.width});
      // Bitmap stencils allow no strays, so the first one ends the search.
      if (stray && ++strays > stencil_.stray_pixels_allowed) return false;
    }
    return true;
  }

  const Frame& frame_;
  const Stencil& stencil_;
  Pixel corner_;
  // Set through at(), which reads frame_ and corner_, so it must stay declared after them.
  Rgb colour_;
};

std::optional<Pixel> find_stencil(const Frame& frame, const Stencil& stencil) {
  // Placement takes its colour from the first ink pixel, so a stencil without ink, as from an
  // empty or blank text, must stop here.
  if (stencil.ink.empty() || stencil.width < GLYPH_SIZE) return std::nullopt;
  for (int y = 0; y + stencil.height <= SCREEN_HEIGHT; ++y) {
    for (int x = 0; x + stencil.width <= SCREEN_WIDTH; ++x) {
      if (Placement(frame, stencil, {x, y}).shows_text()) {
        return Pixel{x + stencil.width / 2, y + stencil.height / 2};
      }
    }
  }
  return std::nullopt;
}

// The first match wins, smaller sizes before larger ones, wherever it lies on the screen.
std::optional<Pixel> find_stroked_text(const Frame& frame, std::string_view text) {
  for (int size = 2; size <= MAX_STROKED_SIZE; ++size) {
    for (const Font font : {Font::Title, Font::Subtitle}) {
      if (const auto place = find_stencil(frame, stroked_stencil(text, font, size))) return place;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Pixel> find_text(const Frame& frame, std::string_view text) {
  const Stencil upright = bitmap_stencil(text, graphics_glyph);
  std::optional<Pixel> topmost;
  for (const Stencil& stencil :
       {upright, turned_upward(upright), bitmap_stencil(text, console_glyph)}) {
    const auto place = find_stencil(frame, stencil);
    // Heights are compared at the middle of each place; on a tie the earlier stencil is kept.
    if (place && (!topmost || place->y < topmost->y)) topmost = place;
  }
  if (!topmost) topmost = find_letter_by_letter(frame, text);
  return topmost ? topmost : find_stroked_text(frame, text);
}

}  // namespace orvalto::drive
