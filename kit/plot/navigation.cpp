/*
 * Waits for keys and clicks over a finished plot and applies them to the global PlotWindow.
 * Whatever was pressed goes into the global LastKey, clicks included, and a click is also returned
 * with its details. The navigating functions change the limits but do not draw the plot again;
 * handle_view_key looks at LastKey afterwards and tells whether the key was one for the view.
 * KeyPanel puts a column of key captions beside the frame for as long as such a wait lasts.
 */
#include "kit/plot/navigation.h"

#include "kit/dialogs/parameters.h"
#include "kit/plot/frame.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr int READOUT_COLUMN = 30;
constexpr int PANEL_COLUMN = FRAME_RIGHT + 2;
constexpr int PANEL_LINE_HEIGHT = 10;
// No plot has a use for it, and it does not end one either.
constexpr char UNHEARD_KEY = 'K';

struct KeyHelp {
  std::string_view action;
  std::string_view keys;
};
// The pieces are written one behind the other from a single starting point, so the blanks in them
// make the spacing. The last one only closes the bracket.
constexpr KeyHelp HELP_LINE[] = {
    {"  Move picture: ", "←↑↓→"_cp},
    {"      Magnify: ", "PgUp"},
    {"  Reduce: ", "PgDn"},
    {"  (vertically only: ", "+ -"},
    {" )", ""},
};

void clear_help_line(int last_column = SCREEN_MAX_X) {
  clear_plot_area(0, HELP_ROW, last_column, SCREEN_MAX_Y);
}

// Takes a waiting key or click, if there is one, into LastKey and `click`.
bool take_plot_key(std::optional<Click>& click) {
  // A key goes before a click; `click` is then left as it was, and the click is not taken in this
  // call.
  if (key_pressed()) {
    // Letters are compared as capitals later, as in handle_view_key.
    LastKey = upper_case_letter(read_key_code());
    return true;
  }
  click = take_click();
  // A button other than the left one counts as the right one.
  if (click) LastKey = click->button == MouseButtons::Left ? LEFT_CLICK_KEY : RIGHT_CLICK_KEY;
  return click.has_value();
}

std::optional<Click> read_key_under_help_line() {
  set_full_viewport();
  clear_help_line();
  move_to(0, HELP_ROW);
  for (const KeyHelp& help : HELP_LINE) {
    out_text_in(Colour::Blue, help.action);
    out_text_in(Colour::Red, help.keys);
  }
  std::optional<Click> click;
  // The unheard key is swallowed here, and the help line stays up meanwhile.
  do {
    click = read_plot_key();
  } while (LastKey == UNHEARD_KEY);
  clear_help_line();
  set_draw_colour(Colour::Blue);
  return click;
}

std::string coordinates_text(const ReadoutNames& names) {
  return concat("Coordinates:   ", names.x, "= ", format_axis_number(PlotWindow.x_at(mouse_x())),
                "   ", names.y, "= ", format_axis_number(PlotWindow.y_at(mouse_y())));
}

}  // namespace

// An empty result means that a key was pressed, and LastKey tells which.
std::optional<Click> read_plot_key() {
  std::optional<Click> click;
  while (!take_plot_key(click)) wait_for_input();
  return click;
}

std::optional<Click> read_out_coordinates(const ReadoutNames& names) {
  show_mouse();
  std::optional<Click> click;
  std::string shown;
  while (!take_plot_key(click)) {
    // The line is rewritten only when the text has changed, which avoids flicker while the mouse
    // rests.
    if (std::string text = coordinates_text(names); text != shown) {
      // Must come before the move below, as the width to clear is that of the old text.
      clear_help_line(READOUT_COLUMN + GLYPH_SIZE * static_cast<int>(shown.size()));
      shown = std::move(text);
      out_text_in(Colour::Blue, READOUT_COLUMN, HELP_ROW, shown);
    }
    wait_for_input();
  }
  hide_mouse();
  clear_help_line();
  return click;
}

void navigate_plot(const ReadoutNames& names) {
  std::optional<Click> end_of_readout;
  // A left click on the help line starts the readout, and a right click there leads back to the
  // help line. A key or a left click ends the readout and the loop, and goes to PlotWindow through
  // LastKey.
  do {
    read_key_under_help_line();
    // With the readout switched off, a left click is treated as a right click, which leaves the
    // loop.
    if (LastKey == LEFT_CLICK_KEY && !CoordinateReadoutOn) LastKey = RIGHT_CLICK_KEY;
    if (LastKey != LEFT_CLICK_KEY) break;
    end_of_readout = read_out_coordinates(names);
  } while (end_of_readout && end_of_readout->button == MouseButtons::Right);
  PlotWindow.navigate(LastKey);
}

bool handle_view_key(PlotScale& scale) {
  if (LastKey == 'G') {
    GridOn = !GridOn;
    return true;
  }
  if (LastKey == 'S' && !scale.one_to_one) {
    PlotWindow.scale_one_to_one(scale.rule);
    scale.one_to_one = true;
    return true;
  }
  // Stretching one direction alone ends the equal scale, so 'S' has an effect again. The key still
  // counts as a navigation key below.
  if (is_vertical_zoom_key(LastKey)) scale.one_to_one = false;
  return is_navigation_key(LastKey);
}

// The scale is looked at only here, so a panel built earlier does not follow a later change of it.
// Lines are stacked upwards: "mouse" stands lowest.
KeyPanel::KeyPanel(const PlotScale& scale, int lowest_row) : lowest_row_(lowest_row) {
  add("mouse");
  add("g grid", Colour::Brown);
  if (!scale.one_to_one) add("s scale 1:1");
}

void KeyPanel::add(std::string_view caption, Colour colour) {
  lines_.push_back({caption, colour});
}

void KeyPanel::add_parameter_keys() {
  const ParameterSet used = used_parameters();
  // With both in use, the panel shows p above q, and q above the line for both.
  if (used.both()) add("b p and q");
  if (used.q) add("q parameter");
  if (used.p) add("p parameter");
}

void KeyPanel::navigate(const ReadoutNames& names) const {
  draw();
  navigate_plot(names);
  clear();
}

// Has no coordinate readout: the first click ends the wait and is handed to the caller.
std::optional<Click> KeyPanel::navigate_or_click() const {
  draw();
  const std::optional<Click> click = read_key_under_help_line();
  PlotWindow.navigate(LastKey);
  clear();
  return click;
}

void KeyPanel::draw() const {
  set_full_viewport();
  int row = lowest_row_;
  for (const Line& line : lines_) {
    out_text_in(line.colour, PANEL_COLUMN, row, line.caption);
    row -= PANEL_LINE_HEIGHT;
  }
}

void KeyPanel::clear() const {
  // Three lines with the lowest at row 400 stand at 400, 390 and 380, and 400 - 10 * 2 = 380 is
  // the top. The area runs to the screen edge, so the length of the captions does not matter.
  const int top = lowest_row_ - PANEL_LINE_HEIGHT * (static_cast<int>(lines_.size()) - 1);
  clear_plot_area(PANEL_COLUMN, top, SCREEN_MAX_X, lowest_row_ + GLYPH_SIZE - 1);
}

}  // namespace orvalto
