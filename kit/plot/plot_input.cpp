#include "kit/plot/plot_input.h"

#include <algorithm>

#include "kit/dialogs/value_input.h"
#include "kit/screen/keys.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/text.h"

namespace orvalto {
namespace {

// In hundredths of a second.
constexpr int CURSOR_SHOWN = 10;
constexpr int CURSOR_HIDDEN = 15;

// Of a longer expression the end is shown.
constexpr std::size_t EXPRESSION_CELLS = 21;

int width_of(std::size_t cells) {
  return GLYPH_SIZE * static_cast<int>(cells);
}

void clear_cells(int x, int y, std::size_t cells) {
  clear_plot_area(x, y, x + width_of(cells) - 1, y + GLYPH_SIZE - 1);
}

// Shows the prompt and the text with a blinking cursor until a key comes, then clears the field.
// Sets AbortFlag for ESC.
char read_key_in_field(const GraphicsField& field, std::string_view text) {
  text.remove_prefix(text.size() - std::min(text.size(), field.max_length));
  const std::size_t cells = field.prompt.size() + field.max_length + 1;
  const int cursor_x = field.x + width_of(field.prompt.size() + text.size());
  clear_cells(field.x, field.y, cells);
  out_text_in(Colour::Blue, field.x, field.y, concat(field.prompt, text));
  for (bool shown = true; !key_pressed(); shown = !shown) {
    out_text_in(shown ? Colour::Blue : Colour::White, cursor_x, field.y, "_");
    discard_clicks();
    wait_for_input(shown ? CURSOR_SHOWN : CURSOR_HIDDEN);
  }
  const char key = read_key_code();
  clear_cells(field.x, field.y, cells);
  AbortFlag = key == Key::Escape;
  return key;
}

std::optional<std::string> input_expression(const GraphicsField& field) {
  std::string text;
  for (;;) {
    const char key = read_key_in_field(field, text);
    if (key == Key::Escape) return std::nullopt;
    if (key == Key::Enter) return text;
    if (key == Key::Backspace && !text.empty()) text.pop_back();
    if (key >= ' ' && text.size() < MAX_TEXT_LENGTH - 1) text = with_typed_character(text, key);
  }
}

// The character so many places before the end, in upper case; a blank before the text's start.
char from_end(std::string_view text, std::size_t places) {
  return places < text.size() ? upper_case_letter(text[text.size() - 1 - places]) : ' ';
}

// Not the p of "exp" or the q of "sqrt".
bool ends_with_parameter(std::string_view text) {
  return is_one_of(from_end(text, 0), "PQ") && !is_letter(from_end(text, 1));
}

bool implies_product(std::string_view text, char key) {
  const char last = from_end(text, 0);
  const bool begins_factor = key == '(' || key == PI_SIGN || is_letter(key);
  if (is_digit(last)) return begins_factor && upper_case_letter(key) != 'E';
  const bool ends_factor = last == ')' || last == PI_SIGN || ends_with_parameter(text);
  return ends_factor && (begins_factor || is_digit(key) || is_one_of(key, ".,"));
}

}  // namespace

std::optional<std::string> input_line_in_graphics(const GraphicsField& field, std::string text) {
  for (;;) {
    const char key = read_key_in_field(field, text);
    if (key == Key::Escape) return std::nullopt;
    if (key == Key::Enter) return text;
    if (key == Key::Backspace && !text.empty()) text.pop_back();
    if (!is_one_of(key, field.characters) || text.size() >= field.max_length) continue;
    text += key;
    if (field.ends_when_full && text.size() == field.max_length) return text;
  }
}

bool input_real_in_graphics(Real6& value, ParameterSet allowed) {
  const GraphicsField field{.prompt = allowed.q ? "q=" : "p=", .max_length = EXPRESSION_CELLS};
  while (const std::optional<std::string> text = input_expression(field)) {
    if (const std::optional<Extended> result = evaluate_term(*text, allowed.letters())) {
      value = *result;
      return true;
    }
  }
  return false;
}

std::string with_typed_character(std::string text, char key) {
  if (upper_case_letter(key) == 'I' && ends_with_parameter(text) && from_end(text, 0) == 'P') {
    text.back() = PI_SIGN;
    return text;
  }
  // Only now does it show that the e behind a digit began "exp" or "ent" and no exponent.
  if (is_letter(key) && from_end(text, 0) == 'E' && is_digit(from_end(text, 1))) {
    text.insert(text.end() - 1, '*');
  }
  if (implies_product(text, key)) text += '*';
  return text + key;
}

}  // namespace orvalto
