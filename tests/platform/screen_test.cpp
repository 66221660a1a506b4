/*
 * Writes text and draws shapes on the shared display, then checks the text cells, the cursor or
 * the pixels of a rendered frame. The display keeps its state between tests, so each test first
 * sets the text or graphics mode it needs. The last two tests turn to the readers of the drive
 * tool, which must find a text among lines and other colours and must not take a similar text for
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "platform/frame.h"
#include "tools/drive/letter_reader.h"
#include "tools/drive/picture_reader.h"
#include "tools/drive/screen_reader.h"

namespace orvalto {
namespace {

Frame picture() {
  Frame frame;
  render_frame(display(), BlinkPhase::On, frame);
  return frame;
}

int pixels_of(Rgb colour) {
  const Frame frame = picture();
  return static_cast<int>(std::ranges::count(frame, colour));
}

constexpr Rgb WHITE = 0xffffff;

TEST(Console, WrapsAndScrollsInsideItsWindowOnly) {
  restore_text_mode();
  set_full_text_window();
  write_text("......\n......\n......\n......");
  set_text_window(2, 2, 4, 3);
  write_text("abcdefg");
  // The window is three cells wide and two high: "abc" scrolls out, "def" moves up and "g" leaves
  // the cursor at column 2, row 2. Column 4 lies outside the window, so this call must change
  // nothing.
  goto_cell(4, 1);
  EXPECT_EQ(std::pair(cursor_column(), cursor_row()), std::pair(2, 2));
  put_character(3, 2, '#');
  EXPECT_EQ(drive::screen_text(display()).substr(0, 28), "......\n.def..\n.g #..\n......\n");
  set_full_text_window();
}

TEST(Console, TextOnThePictureLeavesTheTextScreenAlone) {
  restore_text_mode();
  write_text("caller");
  const std::string before = drive::screen_text(display());
  set_graphics_mode();
  goto_cell(48, 15);
  write_text("New drive:");
  const auto place = drive::find_text(picture(), "New drive:");
  ASSERT_TRUE(place);
  // The place is the centre of the text: ten letters of 8 by 16 pixels from cell (48, 15) give x =
  // 376 + 40 and y = 224 + 8.
  EXPECT_EQ(std::pair(place->x, place->y), std::pair(47 * 8 + 40, 14 * 16 + 8));
  close_graphics();
  EXPECT_EQ(drive::screen_text(display()), before);
  EXPECT_EQ(cursor_column(), 7);
}

TEST(Graphics, ClipsAnyCoordinates) {
  set_graphics_mode();
  set_viewport(100, 100, 199, 149);
  draw_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  // Coordinates count from the viewport's corner, so the line is its diagonal and ends at the
  // lower edge after 50 pixels.
  EXPECT_EQ(pixels_of(WHITE), 50);
  EXPECT_EQ(pixel_colour(49, 49), Colour::White);
  clear_viewport();
  set_line_style(LineStyle::Thick);
  draw_line(INT_MAX, 10, INT_MIN, 10);
  EXPECT_EQ(pixels_of(WHITE), 300);
  // The circle and the text need only return; the bar, its corners given in reverse, then covers
  // whatever they drew.
  draw_circle(INT_MIN, INT_MAX, INT_MAX);
  out_text_at(INT_MAX, INT_MIN, "far away");
  fill_bar(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  EXPECT_EQ(pixels_of(WHITE), 100 * 50);
}

TEST(Graphics, CirclesHoldAFloodFill) {
  for (int radius = 2; radius < 40; ++radius) {
    set_graphics_mode();
    draw_circle(320, 240, radius);
    flood_fill(320, 240, Colour::White);
    // A gap in the outline would let the fill run over the screen. For radius 2 the disc has about
    // 19.6 pixels, give or take 5.
    EXPECT_NEAR(pixels_of(WHITE), 3.1416 * (radius + 0.5) * (radius + 0.5), 2.5 * radius) << radius;
  }
}

TEST(Graphics, BackgroundAndRegistersChangeThePictureAtOnce) {
  set_graphics_mode();
  plot_pixel(0, 0, Colour::Brown);
  EXPECT_EQ(picture()[0], 0xaa5500U);
  set_background_colour(Colour::Red);
  EXPECT_EQ(picture()[1], 0xaa0000U);
  // Brown is shown through register 20, so a change to register 6 must leave the pixel as it is.
  set_colour_register(6, 0, 63, 0);
  EXPECT_EQ(picture()[0], 0xaa5500U);
  set_colour_register(20, 0, 63, 0);
  EXPECT_EQ(picture()[0], 0x00ff00U);
}

TEST(PictureReader, FindsWhatIsWrittenAndNothingLikeIt) {
  set_graphics_mode();
  fill_bar(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
  set_draw_colour(Colour::Blue);
  out_text_at(100, 300, "x=8.5 E√2"_cp);
  out_text_at(100, 200, "x=8.5");
  draw_line(104, 0, 104, SCREEN_MAX_Y);
  set_text_style(Font::Bitmap, TextDirection::Vertical, 1);
  out_text_at(35, 86, "0.25");
  const Frame frame = picture();
  // Both rows hold this text; the upper one is found, with its centre 4 pixels below its top at
  // 200.
  EXPECT_EQ(drive::find_text(frame, "x=8.5").value().y, 204);
  for (const char* text : {"E√2"_cp, "0.25"}) EXPECT_TRUE(drive::find_text(frame, text)) << text;
  for (const char* text : {"x=3.5", "F√2"_cp, "52.0", "x-8", "8:5"}) {
    EXPECT_FALSE(drive::find_text(frame, text)) << text;
  }
}

TEST(PictureReader, ReadsATextOfTwoColoursThatACurveCrosses) {
  for (const Colour curve : {Colour::Green, Colour::Blue}) {
    for (const int slant : {-150, -20, 60}) {
      set_graphics_mode();
      fill_bar(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
      move_to(100, 100);
      set_draw_colour(Colour::Red);
      out_text("y= ");
      set_draw_colour(Colour::Green);
      out_text("3*x^2-8");
      set_draw_colour(curve);
      set_line_style(LineStyle::Thick);
      // Whatever the slant, the middle of the line is (142, 104), inside the sixth letter, the x,
      // which spans 140 to 147.
      draw_line(142 - slant, 4, 142 + slant, 204);
      const Frame frame = picture();
      EXPECT_TRUE(drive::find_text(frame, "y= 3*x^2-8")) << slant;
      for (const char* text : {"y= 8*x^2-8", "3*x^2-3", "3*x^2+8", "3* ^2", "y=-3", "2-8.5"}) {
        EXPECT_FALSE(drive::find_letter_by_letter(frame, text)) << text << ' ' << slant;
      }
    }
  }
}

}  // namespace
}  // namespace orvalto
