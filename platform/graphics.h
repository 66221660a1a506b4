// The 640 x 480 graphics screen. Coordinates are relative to the viewport and may lie anywhere:
// what falls outside is clipped.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/colour.h"

namespace orvalto {

inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 480;
inline constexpr int SCREEN_MAX_X = SCREEN_WIDTH - 1;
inline constexpr int SCREEN_MAX_Y = SCREEN_HEIGHT - 1;

// The cell of the bitmap font.
inline constexpr int GLYPH_SIZE = 8;

// Shows the graphics screen, all in colour 0, with the standard palette and every drawing setting
// at its default (white, thin, solid white fill, bitmap font, whole screen).
void set_graphics_mode();
// Shows the text screen again, cleared.
void restore_text_mode();
// Shows the text screen again exactly as it was before set_graphics_mode.
void close_graphics();

// Moves the origin to (x1, y1) of the screen and the current position to the origin.
enum class Clip : bool { No, Yes };
void set_viewport(int x1, int y1, int x2, int y2, Clip clip = Clip::Yes);
void set_full_viewport();
// Fills the viewport with colour 0.
void clear_viewport();

void set_draw_colour(Colour colour);
Colour draw_colour();
// Says what colour 0 looks like, so it changes the whole picture at once.
void set_background_colour(Colour colour);
// Intensities 0..63. Colours 0-5 and 7 show the registers of their own number, colour 6 shows
// register 20, and colours 8-15 show the registers 56-63.
void set_colour_register(int number, int red, int green, int blue);

// Lines are solid, one pixel wide or three.
enum class LineStyle : bool { Thin, Thick };
void set_line_style(LineStyle style);

// The patterns in the order of their numbers 0..11; their gaps are filled with colour 0.
enum class FillPattern : std::uint8_t {
  Empty,
  Solid,
  Lines,
  ThinSlashes,
  Slashes,
  Backslashes,
  ThinBackslashes,
  Hatch,
  CrossHatch,
  Interleaved,
  WideDots,
  CloseDots,
};
inline constexpr int FILL_PATTERN_COUNT = 12;

struct FillSettings {
  FillPattern pattern = FillPattern::Solid;
  Colour colour = Colour::White;
};
void set_fill_style(FillPattern pattern, Colour colour);
FillSettings get_fill_settings();

void plot_pixel(int x, int y, Colour colour);
// Black outside the screen.
Colour pixel_colour(int x, int y);

// In the drawing colour and line style.
void draw_line(int x1, int y1, int x2, int y2);
void draw_rectangle(int x1, int y1, int x2, int y2);
void draw_circle(int x, int y, int radius);

// In the fill style, without an outline.
void fill_bar(int x1, int y1, int x2, int y2);
// Fills the area around (x, y) up to the pixels of the border colour.
void flood_fill(int x, int y, Colour border);

// The current position: out_text starts there and moves it on.
void move_to(int x, int y);

// Bitmap is 8 x 8 pixels times the size; the other two are stroked, and about 32 high at 4.
enum class Font : std::uint8_t { Bitmap, Title, Subtitle };
// Vertical text (bitmap font only) reads upward; it hangs from y and stands to the left of x.
enum class TextDirection : bool { Horizontal, Vertical };
void set_text_style(Font font, TextDirection direction, int size);

// Which point of a horizontal text the coordinates name; at first its top left corner.

// In the drawing colour; the picture shows through between the strokes.
void out_text(std::string_view text);
void out_text_at(int x, int y, std::string_view text);

}  // namespace orvalto
