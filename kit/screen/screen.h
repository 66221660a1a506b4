// Colours, frames, messages and waits on the text screen.
#pragma once

#include <string_view>

#include "kit/screen/keys.h"
#include "platform/console.h"

namespace orvalto {

// The colours of menus and frames; a highlighted item shows them swapped.
inline Colour MenuForeColour = Colour::White;
inline Colour MenuBackColour = Colour::Black;

enum class Clear : bool { No, Yes };

// Makes these the menu colours and the current ones.
void set_text_colours(Colour fore, Colour back, Clear clear);

// The whole screen as an empty page, blue on light grey: where dialogs and listings are written.
void open_page();

void hide_cursor();

// Hides the cursor for as long as it lives.
class HiddenCursor {
 public:
  HiddenCursor() : shape_(cursor_shape()) { hide_cursor(); }
  ~HiddenCursor() { set_cursor_shape(shape_); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  CursorShape shape_;
};

// At most 79 characters, from the given cell on.
void write_at(int column, int row, std::string_view text);
// The same in the swapped menu colours; afterwards the menu colours are the current ones.
void write_at_inverse(int column, int row, std::string_view text);

// Writes in another text colour; the current one stays.
void write_in(Colour colour, std::string_view text);
void write_line_in(Colour colour, std::string_view text);

enum class FrameLines : bool { Single, Double };
enum class FrameCaption : bool { No, Yes };

// A frame in the current colours; it never scrolls the window.
void draw_frame_box(int x1, int y1, int x2, int y2, FrameLines lines, Clear clear,
                    FrameCaption caption = FrameCaption::No);

// Waits for a key, which is left in LastKey, or a click, which leaves 'A'. Clears AbortFlag.
void wait_key_or_click();

// Shows "PRESS ANY KEY" during a wait_key_or_click; afterwards the text colour is blue.
void wait_for_any_key();
// The same, and the window is cleared.
void press_any_key();

// An empty line and the message in red, then press_any_key.
void show_error_and_wait(std::string_view message);

}  // namespace orvalto
