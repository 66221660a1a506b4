// Finds a text in a picture by the shapes of its glyphs.
#pragma once

#include <optional>
#include <string_view>

#include "platform/frame.h"

namespace orvalto::drive {

struct Pixel {
  int x;
  int y;
};

// The middle of the topmost place where the text is visible, in any of the fonts.
std::optional<Pixel> find_text(const Frame& frame, std::string_view text);

}  // namespace orvalto::drive
