// The buttons and panels that the chooser's screen is made of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/colour.h"
#include "platform/graphics.h"

namespace orvalto::picker {

enum class CaptionKind : bool { Plain, Shadowed };

// How a button looks while it is held down.
enum class PressedStyle : std::uint8_t {
  Flat,           // one area in the bevel colour
  Outlined,       // the face in an area of the outline colour
  Sunken,         // the two colours of the bevel change places
  SunkenNewFace,  // the same, with the pressed face colour
  Other,          // the face in an area of the bevel colour
};

struct ButtonRecord {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::array<std::string, 5> captions;
  CaptionKind kind = CaptionKind::Plain;
  Colour fill_colour = Colour::Black;   // the lower and right bevel
  Colour bevel_colour = Colour::Black;  // the upper and left bevel
  Colour face_colour = Colour::Black;
  Colour outline_colour = Colour::Black;
  Colour pressed_face_colour = Colour::Black;
  PressedStyle pressed_style = PressedStyle::Flat;
  FillPattern face_pattern = FillPattern::Solid;
  Colour caption_colour = Colour::White;
  Colour pressed_caption_colour = Colour::White;  // also the shadow
  char hotkey = 0;
  int bevel_x = 0;
  int bevel_y = 0;
  int caption_shift_x = 0;  // of the pressed caption, or of the shadow
  int caption_shift_y = 0;
};

inline constexpr int SLOT_COUNT = 10;

// The buttons of one list.
struct ListButtons {
  std::array<ButtonRecord, SLOT_COUNT> slots;
  ButtonRecord page_up;
  ButtonRecord page_down;
};

struct ButtonForm {
  ListButtons directories;
  ListButtons files;
  ButtonRecord name_holder;
  ButtonRecord info_panel;
  ButtonRecord ok;
  ButtonRecord cancel;
  ButtonRecord new_drive;
  ButtonRecord new_file_name;
  std::array<ButtonRecord, 2> fixed_panels;
  ButtonRecord name_panel;
  ButtonRecord instruction_panel;
};

enum class ButtonState : bool { Up, Pressed };

// Afterwards the drawing colour is that of the caption.
void draw_button(const ButtonRecord& button, ButtonState state = ButtonState::Up);

// Shows the button pressed until the mouse buttons are released.
void press_button(const ButtonRecord& button);

// With the corners as they are stored: a button whose corners are swapped cannot be hit.
bool pointer_inside_button(const ButtonRecord& button, int x, int y);

// How many characters fit on the face: from its left edge, or from the pixel column x.
std::size_t caption_room(const ButtonRecord& button);
std::size_t caption_room_from(const ButtonRecord& button, int x);

// As much of the text's beginning, or of its end, as fits, with a mark where something is missing.
std::string fitting_head(const std::string& text, std::size_t room);
std::string fitting_tail(const std::string& text, std::size_t room);

}  // namespace orvalto::picker
