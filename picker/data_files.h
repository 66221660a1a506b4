// The two text files that give the chooser its look.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "picker/buttons.h"

namespace orvalto::picker {

inline constexpr std::string_view FORM_FILE = "sf.da";
inline constexpr std::string_view PALETTE_FILE = "std.pal";

// Two lines of remarks, then 45 buttons of 25 lines each: four corner coordinates, five captions,
// the kind and 15 attributes. A remark may follow a number after a blank. Nothing when the text is
// too short or lacks a number.
std::optional<ButtonForm> parse_button_form(std::string_view text);

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};
using Palette = std::array<PaletteEntry, COLOUR_COUNT>;

// Remarks, the count 16 on a line of its own, then "red green blue" for each colour register.
// What is missing or no number counts as 0. Nothing when the count is wrong.
std::optional<Palette> parse_palette(std::string_view text);

}  // namespace orvalto::picker
