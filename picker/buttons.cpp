/*
 * Paints the chooser's buttons and panels from their records, tests whether a point hits one, and
 * works out how much text fits. The outline lies on the stored corners, the inner box one pixel
 * inside, and the face further in by the bevel. The body is painted first and the captions over
 * it. Painting, caption placement and text fitting share the same face, so a changed bevel affects
 * all three.
 */
#include "picker/buttons.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/real6.h"
#include "platform/text.h"

namespace orvalto::picker {
namespace {

struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

// Sorts the corners first, so a button with swapped corners is still drawn. With x from 10 to 50
// the box runs from 11 to 49, and a bevel_x of 3 then gives a face from 14 to 46.
Box inner_box(const ButtonRecord& button) {
  return {std::min(button.x1, button.x2) + 1, std::min(button.y1, button.y2) + 1,
          std::max(button.x1, button.x2) - 1, std::max(button.y1, button.y2) - 1};
}

Box face_box(const ButtonRecord& button) {
  const Box inner = inner_box(button);
  return {inner.left + button.bevel_x, inner.top + button.bevel_y, inner.right - button.bevel_x,
          inner.bottom - button.bevel_y};
}

void fill_box(const Box& box, FillPattern pattern, Colour colour) {
  set_fill_style(pattern, colour);
  fill_bar(box.left, box.top, box.right, box.bottom);
}

// Paints the upper and the left side of the rim between the two boxes.
void draw_bevel(const Box& inner, const Box& face, Colour colour) {
  set_fill_style(FillPattern::Solid, colour);
  set_draw_colour(colour);
  draw_line(inner.left, inner.top, inner.left, inner.bottom);
  draw_line(inner.left, inner.top, inner.right, inner.top);
  draw_rectangle(face.left, face.top, face.right, face.bottom);
  // The two diagonals close off the upper left part of the rim, so that the fill cannot run into
  // the lower right part.
  draw_line(inner.left, inner.bottom, face.left, face.bottom);
  draw_line(inner.right, inner.top, face.right, face.top);
  flood_fill(inner.left + 1, inner.top + 1, colour);
}

void draw_button_body(const ButtonRecord& button, ButtonState state) {
  set_line_style(LineStyle::Thin);
  set_draw_colour(button.outline_colour);
  draw_rectangle(button.x1, button.y1, button.x2, button.y2);
  const Box inner = inner_box(button);
  const Box face = face_box(button);
  if (state == ButtonState::Up) {
    fill_box(inner, FillPattern::Solid, button.fill_colour);
    draw_bevel(inner, face, button.bevel_colour);
    // Goes last, because draw_bevel has drawn in its own colour along the edge of the face.
    fill_box(face, button.face_pattern, button.face_colour);
    return;
  }
  using enum PressedStyle;
  const PressedStyle style = button.pressed_style;
  fill_box(inner, FillPattern::Solid,
           style == Outlined ? button.outline_colour : button.bevel_colour);
  if (style == Sunken || style == SunkenNewFace) draw_bevel(inner, face, button.fill_colour);
  if (style == Flat) return;
  fill_box(face, button.face_pattern,
           style == SunkenNewFace ? button.pressed_face_colour : button.face_colour);
}

// The lines from the first to the last that is not empty, centred between top and bottom of the
// face.
void draw_caption_lines(const ButtonRecord& button, Colour colour, int shift_x, int shift_y) {
  set_draw_colour(colour);
  int first = 0;
  int end = static_cast<int>(button.captions.size());
  while (first < end && button.captions[first].empty()) ++first;
  while (first < end && button.captions[end - 1].empty()) --end;
  const Box face = face_box(button);
  // With a face from 20 to 60, two lines and a GLYPH_SIZE of 8, 24 pixels are spare and the
  // unshifted first line starts at 32. Too many lines start at the top edge instead of above it.
  const int spare = face.bottom - face.top - (end - first) * GLYPH_SIZE;
  int y = face.top + shift_y + std::max(0, round_to_int(spare / 2.0L));
  for (int line = first; line < end; ++line, y += GLYPH_SIZE) {
    out_text_at(face.left + shift_x, y, button.captions[line]);
  }
}

void draw_button_captions(const ButtonRecord& button, ButtonState state) {
  const bool up = state == ButtonState::Up;
  const Colour front = up ? button.caption_colour : button.pressed_caption_colour;
  // Pressing swaps the two colours. The shadow is drawn before the front, which must lie on top.
  const Colour shadow = up ? button.pressed_caption_colour : button.caption_colour;
  if (button.kind == CaptionKind::Shadowed) {
    draw_caption_lines(button, shadow, button.caption_shift_x, button.caption_shift_y);
  }
  if (button.kind == CaptionKind::Plain && !up) {
    draw_caption_lines(button, front, button.caption_shift_x, button.caption_shift_y);
  } else {
    draw_caption_lines(button, front, 0, 0);
  }
}

}  // namespace

void draw_button(const ButtonRecord& button, ButtonState state) {
  draw_button_body(button, state);
  draw_button_captions(button, state);
}

void press_button(const ButtonRecord& button) {
  draw_button(button, ButtonState::Pressed);
  wait_for_button_release();
  draw_button(button, ButtonState::Up);
}

bool pointer_inside_button(const ButtonRecord& button, int x, int y) {
  return button.x1 <= x && x <= button.x2 && button.y1 <= y && y <= button.y2;
}

std::size_t caption_room(const ButtonRecord& button) {
  return caption_room_from(button, face_box(button).left);
}

std::size_t caption_room_from(const ButtonRecord& button, int x) {
  // Negative room becomes 0 before the conversion to an unsigned size, which would turn it into a
  // huge number.
  return std::max(0, (face_box(button).right + 1 - x) / GLYPH_SIZE);
}

std::string fitting_head(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  // The mark takes one place, so a room of 5 turns LONGNAME into LONG and the mark. A room of 0 is
  // handled apart because room - 1 would wrap around.
  return room == 0 ? "" : text.substr(0, room - 1) + U'►'_cp;
}

std::string fitting_tail(const std::string& text, std::size_t room) {
  if (text.size() <= room) return text;
  return room == 0 ? "" : U'◄'_cp + text.substr(text.size() - (room - 1));
}

}  // namespace orvalto::picker
