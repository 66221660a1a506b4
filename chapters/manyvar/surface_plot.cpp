// The picture of a surface, with its texts and its keys.
#include <cstdlib>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/space_view.h"
#include "chapters/manyvar/surface.h"
#include "kit/plot/frame.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"

namespace orvalto::manyvar {
namespace {

// All texts above the picture start in this pixel column.
constexpr int TEXT_COLUMN = 8;
constexpr std::string_view TURNING_KEYS = "12345";

// Returns the key that stopped it: ESC or one that turns the picture; else Key::None.
char draw_curves(const Function& function, Rotation rotation) {
  clear_plot_area(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
  const WaitNotice notice;
  // Made anew for each run: the constructor fixes the sines and cosines of this rotation, and the
  // edges must start empty, or curve 0 would be joined to the last curve of the picture before.
  SurfacePicture picture(function.compiled, rotation);
  for (int number = 0; number < SURFACE_CURVES; ++number) {
    // Polled before each curve, so a stop leaves the picture with the curves drawn so far. Any
    // other key is ignored here.
    const char key = poll_key();
    if (key == Key::Escape || is_one_of(key, TURNING_KEYS)) return key;
    picture.draw_curve(number);
  }
  return Key::None;
}

std::string range_text(Range range, std::string_view letters) {
  return concat(format_number(range.min), " <= ", letters, " <= ", format_number(range.max));
}

// The sign picks the word and the number loses it: -30 with "to the front" and "to the back" gives
// "to the back by 30°". A turn of 0 gives no text.
std::string turn_text(int degrees, std::string_view forward, std::string_view backward) {
  if (degrees == 0) return "";
  return concat(degrees > 0 ? forward : backward, " by ", std::abs(degrees), DEGREE_SIGN);
}

// With 15 to the front and -30 to the left this reads "Rotation to the front by 15°, to right by
// 30°". The comma needs both turns.
std::string rotation_text(Rotation rotation) {
  const bool both = rotation.to_front != 0 && rotation.to_left != 0;
  return concat("Rotation ", turn_text(rotation.to_front, "to the front", "to the back"),
                both ? ", " : "", turn_text(rotation.to_left, "to left", "to right"));
}

void label_picture(const Function& function, Rotation rotation) {
  // The curves may have run through the rows of the text, so these are cleared first, and further
  // down when a third line follows at 28.
  clear_plot_area(0, 0, SCREEN_MAX_X, rotation.any() ? 36 : 24);
  set_draw_colour(Colour::Blue);
  out_text_at(TEXT_COLUMN, 6, "z= " + function.text);
  out_text_at(TEXT_COLUMN, 16,
              concat("Space dimensions:  ", range_text(PlotWindow.x(), "x,y"), "  ",
                     range_text(PlotWindow.y(), "z")));
  if (rotation.any()) {
    out_text_at(TEXT_COLUMN, 28, rotation_text(rotation));
  } else {
    draw_space_axes(Colour::Blue);
  }
}

void clear_legend() {
  clear_plot_area(0, STATUS_ROW, SCREEN_MAX_X, SCREEN_MAX_Y);
}

void draw_legend(Rotation rotation) {
  const auto name_key = [](std::string_view action, std::string_view key) {
    out_text_in(Colour::Blue, action);
    out_text_in(Colour::Red, key);
  };
  clear_legend();
  move_to(0, STATUS_ROW);
  name_key("  Rotation to the         front: ", "1");
  name_key("  back: ", "2");
  name_key("  left: ", "3");
  name_key("  right: ", "4");
  if (rotation.any()) name_key("  0°/0°: "_cp, "5");
}

}  // namespace

void surface_plot(const Function& function) {
  set_first_surface_view(function.compiled);
  set_graphics_mode();
  Rotation rotation;
  do {
    LastKey = draw_curves(function, rotation);
    // In a do loop this jumps to the condition, where turn() applies the key; labels and legend of
    // the abandoned picture are skipped.
    if (is_one_of(LastKey, TURNING_KEYS)) continue;
    // A picture stopped by ESC gets no labels, but its legend and navigation still follow.
    if (LastKey != Key::Escape) label_picture(function, rotation);
    draw_legend(rotation);
    navigate_space_view();
  } while (rotation.turn(LastKey) || is_navigation_key(LastKey));
  clear_legend();
  close_plot_screen();
}

}  // namespace orvalto::manyvar
