// Keyboard, mouse, and the ways to wait for them. Nothing here spins.
#pragma once

#include <cstdint>
#include <optional>

namespace orvalto {

// A key without a character arrives as EXTENDED_KEY followed by its scan code.
inline constexpr char EXTENDED_KEY = 0;
inline constexpr char RAW_ESCAPE = 27;

enum class ScanCode : std::uint8_t {
  F1 = 59,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Home = 71,
  Up = 72,
  PageUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PageDown = 81,
  Insert = 82,
  Delete = 83,
};

// A key is waiting; nothing is consumed. It costs one memory read, so inner loops may ask.
bool key_pressed();
// The next raw key; sleeps until there is one. Clicks made meanwhile are dropped.
char read_key();

enum class MouseButtons : std::uint8_t { None = 0, Left = 1, Right = 2, Both = 3 };

struct Click {
  MouseButtons button;  // Left or Right
  int x;
  int y;
};

// The oldest press of a button that has not been taken yet, with the pixel where it happened.
// Every press is handed out once, however short or long it was.
std::optional<Click> take_click();
// Forgets the presses that have not been taken.
void discard_clicks();
// The buttons that are down now. To act on a press, use take_click.
MouseButtons mouse_buttons();
// Sleeps until no button is down.
void wait_for_button_release();

// In graphics: the pixel under the pointer. On the text screen: a logical pointer that moves in
// steps of 8 from where set_mouse_position put it; the desktop's pointer is never moved.
int mouse_x();
int mouse_y();
void set_mouse_position(int x, int y);

// The desktop's pointer is always visible; between these two calls it is a cross-hair.
void show_mouse();
void hide_mouse();

// The one way to idle: sleeps until a key is waiting or the mouse has done something. A loop looks
// at its input, then calls this, then looks again; it may return when there is nothing new.
void wait_for_input();
// The same, but for at most so many hundredths of a second: for a cursor that blinks.
void wait_for_input(int hundredths);

// A pause that paces something or lets a message be read; a waiting key ends it at once. It is not
// a way to idle: without a window it takes no time.
void delay_hundredths(int hundredths);

}  // namespace orvalto
