/*
 * Draws the title page in graphics mode, one styled line of text at a time, and gives text mode
 * back once a key or a click has come.
 */
#include "main/title.h"

#include "kit/screen/screen.h"
#include "platform/graphics.h"

namespace orvalto {
namespace {

// Sets the style anew for each line, so none depends on the one drawn before.
void write_stroked(Font font, int size, int x, int y, std::string_view text) {
  set_text_style(font, TextDirection::Horizontal, size);
  out_text_at(x, y, text);
}

}  // namespace

void show_title_screen() {
  set_graphics_mode();
  set_draw_colour(Colour::White);
  set_background_colour(Colour::Brown);
  write_stroked(Font::Title, 16, 80, 25, "Orvalto");
  write_stroked(Font::Subtitle, 6, 40, 190, "The mathematics workbench");
  write_stroked(Font::Subtitle, 4, 150, 280, "(Some essential chapters)");
  write_stroked(Font::Subtitle, 4, 200, 320, concat("Version ", VersionText));
  write_stroked(Font::Subtitle, 4, 140, 400, "By the Orvalto developers");
  wait_key_or_click();
  restore_text_mode();
}

}  // namespace orvalto
