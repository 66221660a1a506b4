// Typing under a plot. Each dialog clears its field again and sets AbortFlag after ESC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/dialogs/parameters.h"
#include "kit/plot/frame.h"
#include "platform/real6.h"

namespace orvalto {

inline constexpr int QUESTION_COLUMN = 220;

struct GraphicsField {
  // Written at (x, y); the text follows it.
  std::string_view prompt = {};
  int x = QUESTION_COLUMN;
  int y = STATUS_ROW;
  // The characters that may be typed.
  std::string_view characters = "0123456789";
  std::size_t max_length = 9;
  // Whether filling the field ends the input like Enter.
  bool ends_when_full = false;
};

// Edits `text` with Backspace and a blinking cursor until Enter; nothing after ESC.
std::optional<std::string> input_line_in_graphics(const GraphicsField& field,
                                                  std::string text = {});

// Asks on the status line for an expression in the allowed parameters until it has a value: for
// "q=" when q is allowed, else for "p=". False after ESC, which leaves the value as it was.
bool input_real_in_graphics(Real6& value, ParameterSet allowed = used_parameters());

// An expression with one more key typed at its end: "pi" becomes π, and an implied "*" is written.
std::string with_typed_character(std::string text, char key);

}  // namespace orvalto
