/*
 * Draws a caption and a name on a button's area in graphics and reads a new name there key by key,
 * while errors go to a fixed stretch of the text console. Asking loops through drawing, editing
 * and checking, and only a name that passes the check gets out. The empty name passes, which is
 * how an edit cancelled by a right click leaves the loop.
 */
#include "picker/name_panel.h"

#include "kit/screen/keys.h"
#include "platform/console.h"
#include "platform/input.h"

namespace orvalto::picker {
namespace {

constexpr int TEXT_X = 375;
constexpr int HEADING_Y = 185;
constexpr int NAME_Y = 200;
constexpr int FIELD_MARGIN = 2;

constexpr int MESSAGE_COLUMN = 48;
constexpr int MESSAGE_ROW = 15;
constexpr int MESSAGE_LENGTH = 20;
constexpr Colour MESSAGE_COLOUR = Colour::Yellow;
constexpr Colour ERROR_COLOUR = colour_number(1);  // the palette file says what it looks like

constexpr std::size_t MAX_NAME_LENGTH = 12;
constexpr std::size_t MAX_STEM_LENGTH = 8;
constexpr std::size_t MAX_EXTENSION_LENGTH = 3;
constexpr std::string_view RESERVED_SIGNS = " §\"*+,/:;<=>?[\\]|"_cp;

// In hundredths of a second.
constexpr int CURSOR_OFF_TIME = 15;
constexpr int CURSOR_ON_TIME = 10;
constexpr int INVALID_NAME_TIME = 200;

void open_panel(const ButtonRecord& panel, std::string_view heading) {
  draw_button(panel);
  out_text_at(TEXT_X, HEADING_Y, heading);
}

// A field in colour 0 with the text on it.
void draw_edit_field(std::string_view text) {
  // One glyph more than the longest name leaves room for the cursor, 13 in all. The whole bar is
  // repainted on each call, which wipes a cursor or a deleted character drawn before.
  constexpr int WIDTH = (MAX_NAME_LENGTH + 1) * GLYPH_SIZE;
  set_fill_style(FillPattern::Solid, Colour::Black);
  fill_bar(TEXT_X - FIELD_MARGIN, NAME_Y - FIELD_MARGIN, TEXT_X + WIDTH - 1 + FIELD_MARGIN,
           NAME_Y + GLYPH_SIZE - 1 + FIELD_MARGIN);
  out_text_at(TEXT_X, NAME_Y, text);
}

// Blinks the cursor behind the text until a key is waiting; false for a right click instead.
bool blink_until_key(const std::string& text) {
  for (bool cursor_on = true; !key_pressed(); cursor_on = !cursor_on) {
    // Clicks are drained on each pass, and those of other buttons are dropped. A waiting key ends
    // the outer loop before any click is looked at.
    while (const auto click = take_click()) {
      if (click->button == MouseButtons::Right) return false;
    }
    draw_edit_field(cursor_on ? text + '_' : text);
    wait_for_input(cursor_on ? CURSOR_ON_TIME : CURSOR_OFF_TIME);
  }
  return true;
}

std::string edit_line_in_graphics(std::string text) {
  while (blink_until_key(text)) {
    const char key = read_key_code();
    if (key == Key::Enter) return text;
    if (key == Key::Backspace && !text.empty()) text.pop_back();
    if (key >= ' ' && text.size() < MAX_NAME_LENGTH) text += key;
  }
  return "";
}

}  // namespace

void clear_message_line() {
  set_text_colour(MESSAGE_COLOUR);
  goto_cell(MESSAGE_COLUMN, MESSAGE_ROW);
  write_text(std::string(MESSAGE_LENGTH, ' '));
  // Writing the blanks moved the cursor, so it goes back for the text that follows.
  goto_cell(MESSAGE_COLUMN, MESSAGE_ROW);
}

void show_error_message(std::string_view message) {
  clear_message_line();
  set_text_colour(ERROR_COLOUR);
  write_text(message);
  set_text_colour(MESSAGE_COLOUR);
}

void show_chosen_name(const ButtonRecord& panel, const std::string& name) {
  open_panel(panel, "Actual file name:");
  out_text_at(
      TEXT_X, NAME_Y,
      name.empty() ? "no file is chosen" : fitting_head(name, caption_room_from(panel, TEXT_X)));
}

bool is_valid_file_name(std::string_view name) {
  if (name.find_first_of(RESERVED_SIGNS) != std::string_view::npos) return false;
  if (!contains(name, '.')) return true;
  const std::size_t first_point = name.find('.');
  // The last point may stand at index 8 at most, and at most three characters may follow the first
  // one: "a.b.c" passes, while "a.b.cd" has four after its first point and fails.
  return first_point > 0 && name.rfind('.') <= MAX_STEM_LENGTH &&
         name.size() - first_point - 1 <= MAX_EXTENSION_LENGTH && !contains(name, "..");
}

std::string ask_new_file_name(const ButtonRecord& panel, std::string_view chosen) {
  std::string offer(chosen.substr(0, chosen.find('.')));
  // A listed name may be longer than a typed one; a piece of it would name some other file.
  if (offer.size() > MAX_NAME_LENGTH) offer.clear();
  while (true) {
    open_panel(panel, "Neuer Dateiname:");
    // Every round starts again from the offer, not from the rejected text.
    std::string name = edit_line_in_graphics(offer);
    if (is_valid_file_name(name)) {
      clear_message_line();
      return name;
    }
    show_error_message("Sorry, invalid name");
    delay_hundredths(INVALID_NAME_TIME);
  }
}

}  // namespace orvalto::picker
