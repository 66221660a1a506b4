/*
 * Draws into the pixels of the shared Display, with the viewport, styles and current position held
 * in one file-wide settings object. The public functions take viewport coordinates and add the
 * origin once; the helpers before them expect screen coordinates, so a value must not be shifted
 * twice. Outlines and text end in put_pixel, areas in fill_area, and both keep to settings.clip.
 * Pixels hold colour numbers, and the registers and background decide only later how these look.
 */
#include "platform/graphics.h"

#include <numbers>
#include <vector>

#include "platform/display.h"
#include "platform/fonts.h"
#include "platform/palette.h"
#include "platform/raster.h"

namespace orvalto {
namespace {

struct DrawingSettings {
  PixelArea viewport;
  PixelArea clip;
  // Kept in screen coordinates, so a new viewport does not shift it; set_viewport has to call
  // move_to for that.
  Coordinate position_x = 0;
  Coordinate position_y = 0;
  Colour colour = Colour::White;
  LineStyle line_style = LineStyle::Thin;
  FillSettings fill;
  Font font = Font::Bitmap;
  TextDirection direction = TextDirection::Horizontal;
  int text_size = 1;
};
DrawingSettings settings;

TextCursor cursor_before_graphics;

constexpr int PATTERN_SIZE = 8;
// Indexed by the number of the FillPattern, then by the screen row modulo 8; the highest bit is
// the leftmost pixel.
constexpr std::array<std::array<std::uint8_t, PATTERN_SIZE>, FILL_PATTERN_COUNT> PATTERNS = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
    {0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x07, 0x0e, 0x1c, 0x38, 0x70, 0xe0, 0xc1, 0x83},
    {0xe0, 0x70, 0x38, 0x1c, 0x0e, 0x07, 0x83, 0xc1},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0xff, 0x88, 0x88, 0x88, 0xff, 0x88, 0x88, 0x88},
    {0x80, 0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41},
    {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55},
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
}};

// From here on the helpers take screen coordinates.
Coordinate screen_x(Coordinate x) {
  return settings.viewport.x.first + x;
}

Coordinate screen_y(Coordinate y) {
  return settings.viewport.y.first + y;
}

bool is_inside(const PixelArea& area, Coordinate x, Coordinate y) {
  return area.x.holds(x) && area.y.holds(y);
}

void put_pixel(Coordinate x, Coordinate y, Colour colour) {
  // This test also guards the array index: set_viewport keeps the clip area on the screen, even
  // with Clip::No.
  if (is_inside(settings.clip, x, y)) display().pixels[y][x] = colour;
}

void put_line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, LineStyle style) {
  trace_line(x1, y1, x2, y2, style, settings.clip,
             [](Coordinate x, Coordinate y) { put_pixel(x, y, settings.colour); });
}

void fill_area(const PixelArea& area, FillSettings fill) {
  const PixelRange columns = area.x.within(settings.clip.x);
  const PixelRange rows = area.y.within(settings.clip.y);
  // An area wholly beside the clip area gives a reversed range, which std::fill must not get.
  // Reversed rows need no test, as the loop then does not run.
  if (columns.last < columns.first) return;
  // The remainder keeps any pattern number inside the table: 13 is drawn as pattern 1.
  const auto& pattern = PATTERNS[static_cast<std::size_t>(fill.pattern) % PATTERNS.size()];
  for (Coordinate y = rows.first; y <= rows.last; ++y) {
    auto& pixels = display().pixels[y];
    std::fill(pixels.begin() + columns.first, pixels.begin() + columns.last + 1, fill.colour);
    if (fill.pattern == FillPattern::Solid) continue;
    for (Coordinate x = columns.first; x <= columns.last; ++x) {
      // The pattern is anchored to the screen and not to the area, so areas filled separately join
      // without a seam. flood_fill relies on this, since it fills one run at a time.
      if (!glyph_bit(pattern[y % PATTERN_SIZE], x % PATTERN_SIZE)) pixels[x] = Colour::Black;
    }
  }
}

// The two quarters of a circle that run mainly along u, as far as u lies within `limits`.
template <typename Plot>
void trace_flat_arcs(Coordinate centre_u, Coordinate centre_v, Coordinate radius, PixelRange limits,
                     Plot plot) {
  const int spread = settings.line_style == LineStyle::Thick ? 1 : 0;
  // At radius / sqrt(2) the arc reaches 45 degrees and the call with swapped axes takes over. For
  // radius 10 the reach is 7, and at u = centre + 6 the height is sqrt(100 - 36) = 8.
  const Coordinate reach = std::lrint(static_cast<double>(radius) / std::numbers::sqrt2);
  const PixelRange range = PixelRange{centre_u - reach, centre_u + reach}.within(limits);
  for (Coordinate u = range.first; u <= range.last; ++u) {
    const Coordinate height =
        std::lrint(std::sqrt(radius * radius - (u - centre_u) * (u - centre_u)));
    for (int offset = -spread; offset <= spread; ++offset) {
      plot(u, centre_v - height + offset);
      plot(u, centre_v + height + offset);
    }
  }
}

void put_bitmap_glyph(Coordinate x, Coordinate y, char character) {
  const int size = settings.text_size;
  const bool upright = settings.direction == TextDirection::Horizontal;
  const GlyphRows glyph = graphics_glyph(character);
  for (int down = 0; down < GLYPH_SIZE * size; ++down) {
    for (int along = 0; along < GLYPH_SIZE * size; ++along) {
      if (!glyph_bit(glyph[down / size], along / size)) continue;
      // Vertical glyphs get a quarter turn: moving along the character goes up the screen, and
      // moving down it goes right.
      put_pixel(upright ? x + along : x + down, upright ? y + down : y - along, settings.colour);
    }
  }
}

// Returns how far the text reaches to the right.
Coordinate put_bitmap_text(Coordinate x, Coordinate y, std::string_view text) {
  const Coordinate cell = GLYPH_SIZE * settings.text_size;
  const Coordinate length = cell * std::ssize(text);
  if (settings.direction == TextDirection::Vertical) {
    for (int i = 0; i < std::ssize(text); ++i) {
      // The first character is the lowest. Three characters of size 1 have length 24: the first
      // starts at y + 23 and runs up to y + 16, the last ends at y.
      put_bitmap_glyph(x - cell, y + length - 1 - i * cell, text[i]);
    }
    return 0;
  }
  for (int i = 0; i < std::ssize(text); ++i) put_bitmap_glyph(x + i * cell, y, text[i]);
  return length;
}

Coordinate put_text(Coordinate x, Coordinate y, std::string_view text) {
  if (settings.font == Font::Bitmap) return put_bitmap_text(x, y, text);
  const StrokedText stroked = stroke_text(settings.font, settings.text_size, text);
  for (const Stroke& stroke : stroked.strokes) {
    put_line(x + stroke.x1, y + stroke.y1, x + stroke.x2, y + stroke.y2, settings.line_style);
  }
  return stroked.width;
}

}  // namespace

void set_graphics_mode() {
  Display& shared = display();
  // Only a switch from text saves the cursor; calling this again in graphics keeps the one saved
  // first.
  if (!shared.graphics_on) cursor_before_graphics = shared.cursor;
  // Must precede clear_viewport, which would otherwise clear just the viewport and clip area left
  // from before.
  settings = {};
  clear_viewport();
  for (int i = 0; i < REGISTER_COUNT; ++i) shared.registers[i] = standard_register(i);
  shared.background = Colour::Black;
  shared.graphics_on = true;
}

void restore_text_mode() {
  close_graphics();
  display().cells = {};
  clear_window();
}

void close_graphics() {
  Display& shared = display();
  // Without this test a call in text mode, as restore_text_mode may make, would bring back an
  // outdated cursor.
  if (shared.graphics_on) shared.cursor = cursor_before_graphics;
  shared.graphics_on = false;
  shared.cross_hair = false;
}

void set_viewport(int x1, int y1, int x2, int y2, Clip clip) {
  const PixelArea screen;
  settings.viewport = {range_between(x1, x2), range_between(y1, y2)};
  // Only the clip area is cut to the screen. The viewport keeps its corners, so its origin may lie
  // outside and drawing still lines up.
  settings.clip = clip == Clip::Yes ? PixelArea{settings.viewport.x.within(screen.x),
                                                settings.viewport.y.within(screen.y)}
                                    : screen;
  // Comes after the new viewport is stored, because move_to adds its origin.
  move_to(0, 0);
}

void set_full_viewport() {
  set_viewport(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
}

void clear_viewport() {
  fill_area(settings.viewport, {FillPattern::Solid, Colour::Black});
  move_to(0, 0);
}

void set_draw_colour(Colour colour) {
  settings.colour = colour;
}

Colour draw_colour() {
  return settings.colour;
}

void set_background_colour(Colour colour) {
  display().background = colour;
}

void set_colour_register(int number, int red, int green, int blue) {
  if (number < 0 || number >= REGISTER_COUNT) return;
  // Keeps the low six bits and does not clamp: 63 stays 63, but 64 becomes 0.
  const auto six_bits = [](int value) { return static_cast<std::uint8_t>(value & FULL_INTENSITY); };
  display().registers[number] = {six_bits(red), six_bits(green), six_bits(blue)};
}

void set_line_style(LineStyle style) {
  settings.line_style = style;
}

void set_fill_style(FillPattern pattern, Colour colour) {
  settings.fill = {pattern, colour};
}

FillSettings get_fill_settings() {
  return settings.fill;
}

void plot_pixel(int x, int y, Colour colour) {
  put_pixel(screen_x(x), screen_y(y), colour);
}

Colour pixel_colour(int x, int y) {
  // Tests the whole screen and not the clip area, so pixels outside the viewport can be read
  // though not drawn.
  if (!is_inside(PixelArea{}, screen_x(x), screen_y(y))) return Colour::Black;
  return display().pixels[screen_y(y)][screen_x(x)];
}

void draw_line(int x1, int y1, int x2, int y2) {
  put_line(screen_x(x1), screen_y(y1), screen_x(x2), screen_y(y2), settings.line_style);
}

void draw_rectangle(int x1, int y1, int x2, int y2) {
  draw_line(x1, y1, x2, y1);
  draw_line(x2, y1, x2, y2);
  draw_line(x2, y2, x1, y2);
  draw_line(x1, y2, x1, y1);
}

void draw_circle(int x, int y, int radius) {
  trace_flat_arcs(screen_x(x), screen_y(y), radius, settings.clip.x,
                  [](Coordinate u, Coordinate v) { put_pixel(u, v, settings.colour); });
  // The steep quarters: u now runs along y, and the plot function swaps the two back.
  trace_flat_arcs(screen_y(y), screen_x(x), radius, settings.clip.y,
                  [](Coordinate u, Coordinate v) { put_pixel(v, u, settings.colour); });
}

void fill_bar(int x1, int y1, int x2, int y2) {
  fill_area({range_between(screen_x(x1), screen_x(x2)), range_between(screen_y(y1), screen_y(y2))},
            settings.fill);
}

void flood_fill(int x, int y, Colour border) {
  const auto& pixels = display().pixels;
  // Filled pixels need not have the border colour, so without this record they would look open
  // again and the loop would not end.
  std::vector<bool> done(SCREEN_WIDTH * SCREEN_HEIGHT);
  const auto is_open = [&](Coordinate column, Coordinate row) {
    return is_inside(settings.clip, column, row) && !done[row * SCREEN_WIDTH + column] &&
           pixels[row][column] != border;
  };
  std::vector<std::pair<Coordinate, Coordinate>> seeds = {{screen_x(x), screen_y(y)}};
  while (!seeds.empty()) {
    const auto [column, row] = seeds.back();
    seeds.pop_back();
    // A seed may have been filled through another run since it was pushed. A start on the border
    // or outside the clip area ends here too.
    if (!is_open(column, row)) continue;
    PixelRange run{column, column};
    while (is_open(run.first - 1, row)) --run.first;
    while (is_open(run.last + 1, row)) ++run.last;
    fill_area({run, {row, row}}, settings.fill);
    for (Coordinate at = run.first; at <= run.last; ++at) {
      done[row * SCREEN_WIDTH + at] = true;
      for (const Coordinate next : {row - 1, row + 1}) {
        // One seed for each open stretch of the neighbouring row is enough: beside a run 5..9 with
        // column 7 closed, seeds go to 5 and 8.
        const bool starts_run = at == run.first || !is_open(at - 1, next);
        if (starts_run && is_open(at, next)) seeds.emplace_back(at, next);
      }
    }
  }
}

void move_to(int x, int y) {
  settings.position_x = screen_x(x);
  settings.position_y = screen_y(y);
}

void set_text_style(Font font, TextDirection direction, int size) {
  settings.font = font;
  settings.direction = direction;
  // With size 0 the loops of put_bitmap_glyph would not run and the text would vanish.
  settings.text_size = std::max(size, 1);
}

void out_text(std::string_view text) {
  // Vertical text returns 0, so it leaves the position where it was.
  settings.position_x += put_text(settings.position_x, settings.position_y, text);
}

void out_text_at(int x, int y, std::string_view text) {
  put_text(screen_x(x), screen_y(y), text);
}

}  // namespace orvalto
