// Reads a text in the bitmap font letter by letter, as a person does where its colour changes or a
// curve or an axis runs through it.
#pragma once

#include <optional>
#include <string_view>

#include "platform/frame.h"
#include "tools/drive/picture_reader.h"

namespace orvalto::drive {

// The middle of the topmost place where the text can be made out, upright or reading upward. Only
// what lines account for may differ from the glyphs, and they must leave most of the text clear.
std::optional<Pixel> find_letter_by_letter(const Frame& frame, std::string_view text);

}  // namespace orvalto::drive
