/*
 * Writes coloured text, draws frames and waits for the user. MenuForeColour and MenuBackColour are
 * the pair that inverse writing swaps and then returns to, while open_page and the waits change
 * just the current colours. The waits build on each other: show_error_and_wait ends in
 * press_any_key, which goes through wait_for_any_key to wait_key_or_click, where LastKey and
 * AbortFlag are set.
 */
#include "kit/screen/screen.h"

#include "platform/input.h"

namespace orvalto {
namespace {

struct FrameCharacters {
  char top_left;
  char top_right;
  char bottom_left;
  char bottom_right;
  char horizontal;
  char vertical;
};
constexpr FrameCharacters SINGLE_FRAME = {U'┌'_cp, U'┐'_cp, U'└'_cp, U'┘'_cp, U'─'_cp, U'│'_cp};
constexpr FrameCharacters DOUBLE_FRAME = {U'╔'_cp, U'╗'_cp, U'╚'_cp, U'╝'_cp, U'═'_cp, U'║'_cp};

constexpr std::string_view FRAME_CAPTION = " Bitte wählen "_cp;
constexpr int MIN_WIDTH_FOR_CAPTION = 20;

// The 13 characters of the prompt fill columns 67 to 79, which leaves column 80 free.
constexpr int ANY_KEY_COLUMN = 67;

void use_colours(Colour fore, Colour back) {
  set_text_colour(fore);
  set_text_background(back);
}

}  // namespace

void set_text_colours(Colour fore, Colour back, Clear clear) {
  MenuForeColour = fore;
  MenuBackColour = back;
  use_colours(fore, back);
  if (clear == Clear::Yes) clear_window();
}

void open_page() {
  set_full_text_window();
  use_colours(Colour::Blue, Colour::White);
  clear_window();
}

void hide_cursor() {
  set_cursor_shape(CursorShape::Hidden);
}

void write_at(int column, int row, std::string_view text) {
  goto_cell(column, row);
  write_text(text.substr(0, TEXT_COLUMNS - 1));
}

void write_at_inverse(int column, int row, std::string_view text) {
  use_colours(MenuBackColour, MenuForeColour);
  write_at(column, row, text);
  use_colours(MenuForeColour, MenuBackColour);
}

void write_in(Colour colour, std::string_view text) {
  // Kept so that a caller's colour survives, whatever it was.
  const Colour before = text_colour();
  set_text_colour(colour);
  write_text(text);
  set_text_colour(before);
}

void write_line_in(Colour colour, std::string_view text) {
  write_in(colour, text);
  write_line();
}

void draw_frame_box(int x1, int y1, int x2, int y2, FrameLines lines, Clear clear,
                    FrameCaption caption) {
  const FrameCharacters& frame = lines == FrameLines::Double ? DOUBLE_FRAME : SINGLE_FRAME;
  if (clear == Clear::Yes) clear_window();
  put_character(x1, y2, frame.bottom_left);
  put_character(x2, y2, frame.bottom_right);
  put_character(x1, y1, frame.top_left);
  put_character(x2, y1, frame.top_right);
  // The corners are already drawn, so both loops leave out the end cells.
  for (int column = x1 + 1; column < x2; ++column) {
    put_character(column, y1, frame.horizontal);
    put_character(column, y2, frame.horizontal);
  }
  for (int row = y1 + 1; row < y2; ++row) {
    put_character(x1, row, frame.vertical);
    put_character(x2, row, frame.vertical);
  }
  if (caption == FrameCaption::Yes && x2 - x1 >= MIN_WIDTH_FOR_CAPTION) {
    // Centres the caption on the bottom edge: from x1 = 1 to x2 = 41 its 14 characters start at
    // column 1 + 20 - 7 = 14.
    write_at(x1 + (x2 - x1) / 2 - static_cast<int>(FRAME_CAPTION.size()) / 2, y2, FRAME_CAPTION);
  }
}

void wait_key_or_click() {
  // Set before the loop, so that a click, which brings no key, leaves this value.
  LastKey = 'A';
  while (!key_pressed()) {
    if (take_click()) break;
    wait_for_input();
  }
  // A Tab counts as a key here: nobody who is told to press any key expects to press two.
  if (key_pressed()) LastKey = read_single_key();
  AbortFlag = false;
}

void wait_for_any_key() {
  // Its destructor restores the cursor shape on return, after the prompt has been erased.
  const HiddenCursor hidden;
  set_text_colour(Colour::Magenta, Blink::Yes);
  write_at(ANY_KEY_COLUMN, text_window_rows(), "PRESS ANY KEY");
  wait_key_or_click();
  set_text_colour(Colour::Blue);
  goto_cell(ANY_KEY_COLUMN, text_window_rows());
  clear_to_line_end();
}

void press_any_key() {
  wait_for_any_key();
  clear_window();
}

void show_error_and_wait(std::string_view message) {
  write_line();
  write_line_in(Colour::Red, message);
  press_any_key();
}

}  // namespace orvalto
