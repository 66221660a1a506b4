/*
 * Turns the texts of the button form and the palette into records by cutting pieces off the front
 * of a string view. Each read shortens the view, so the order of the calls is the file format. The
 * form is strict: a number that cannot be read sets a flag, reading goes on with 0, and the whole
 * form is refused at the end. The palette is lenient and refuses only a wrong count.
 */
#include "picker/data_files.h"

#include <algorithm>

#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::picker {
namespace {

constexpr int FORM_REMARK_LINES = 2;
constexpr int UNUSED_BUTTONS = 11;
constexpr std::size_t MAX_CAPTION_LENGTH = 50;

// Takes what comes before the separator, and the separator, off the text.
std::string_view take_until(std::string_view& text, char separator) {
  // Without a separator the piece is the whole text, and the clamp below keeps the cut from going
  // past the end.
  const std::string_view piece = text.substr(0, text.find(separator));
  text.remove_prefix(std::min(piece.size() + 1, text.size()));
  return piece;
}

std::string_view take_line(std::string_view& text) {
  std::string_view line = take_until(text, '\n');
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// Reads a form line by line and remembers whether a number was ever missing.
class FormReader {
 public:
  explicit FormReader(std::string_view text) : rest_(text) {}

  bool damaged() const { return damaged_; }
  std::string_view line() { return take_line(rest_); }

  ButtonRecord button() {
    ButtonRecord button;
    for (int* corner : {&button.x1, &button.y1, &button.x2, &button.y2}) {
      *corner = static_cast<std::int16_t>(integer());
    }
    // Captions are taken as they stand, without trimming, and an empty one is no damage.
    for (std::string& caption : button.captions) caption = line().substr(0, MAX_CAPTION_LENGTH);
    button.kind = line() == "0" ? CaptionKind::Plain : CaptionKind::Shadowed;
    read_attributes(button);
    return button;
  }

 private:
  int integer() {
    // Trimming first keeps a leading blank from yielding an empty word; "12 left edge" gives 12.
    std::string_view words = trimmed(line());
    const std::optional<int> value = parse_integer(take_until(words, ' '));
    if (!value) damaged_ = true;
    return value.value_or(0);
  }

  // Keeps the low eight bits, so 300 becomes 44 and -1 becomes 255.
  std::uint8_t byte() { return static_cast<std::uint8_t>(integer()); }

  void read_attributes(ButtonRecord& button) {
    for (Colour* colour : {&button.fill_colour, &button.bevel_colour, &button.face_colour,
                           &button.outline_colour, &button.pressed_face_colour}) {
      *colour = colour_number(byte());
    }
    button.pressed_style = std::min(static_cast<PressedStyle>(byte()), PressedStyle::Other);
    // An unknown pattern leaves the record's default, Solid.
    const int pattern = byte();
    if (pattern < FILL_PATTERN_COUNT) button.face_pattern = static_cast<FillPattern>(pattern);
    button.caption_colour = colour_number(byte());
    button.pressed_caption_colour = colour_number(byte());
    button.hotkey = byte();
    byte();  // has no meaning
    for (int* offset :
         {&button.bevel_x, &button.bevel_y, &button.caption_shift_x, &button.caption_shift_y}) {
      // The offsets are signed bytes: 127 stays as it is, 253 becomes -3.
      const int value = byte();
      *offset = value <= INT8_MAX ? value : value - (UINT8_MAX + 1);
    }
  }

  std::string_view rest_;
  bool damaged_ = false;
};

std::uint8_t intensity(std::string_view text) {
  return static_cast<std::uint8_t>(parse_integer(text).value_or(0));
}

}  // namespace

std::optional<ButtonForm> parse_button_form(std::string_view text) {
  FormReader reader(text);
  for (int i = 0; i < FORM_REMARK_LINES; ++i) reader.line();
  ButtonForm form;
  // A button's place in the file gives it its role.
  for (ButtonRecord& slot : form.directories.slots) slot = reader.button();
  for (ButtonRecord& slot : form.files.slots) slot = reader.button();
  for (ButtonRecord* button :
       {&form.directories.page_up, &form.directories.page_down, &form.files.page_up,
        &form.files.page_down, &form.name_holder, &form.info_panel, &form.ok, &form.cancel,
        &form.new_drive, &form.new_file_name, &form.fixed_panels[0], &form.fixed_panels[1],
        &form.name_panel, &form.instruction_panel}) {
    *button = reader.button();
  }
  // These are read although the form does not keep them, so that a text cut short here is refused
  // too.
  for (int i = 0; i < UNUSED_BUTTONS; ++i) reader.button();
  if (reader.damaged()) return std::nullopt;
  return form;
}

std::optional<Palette> parse_palette(std::string_view text) {
  // Lines that are no number are passed over; the first that is one must be the count.
  std::optional<int> count;
  while (!count && !text.empty()) count = parse_integer(take_line(text));
  if (count != COLOUR_COUNT) return std::nullopt;
  Palette palette;
  for (PaletteEntry& entry : palette) {
    std::string_view line = take_line(text);
    entry.red = intensity(take_until(line, ' '));
    entry.green = intensity(take_until(line, ' '));
    entry.blue = intensity(line);
  }
  return palette;
}

}  // namespace orvalto::picker
