// Reads the text screen as a person would see it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace orvalto::drive {

// The 25 rows in UTF-8, each with its line end and without trailing blanks; or "graphics".
std::string screen_text(const Display& screen);

// A text may run on from the end of one row into the next.
bool text_screen_shows(const Display& screen, std::string_view text);

// The caption, without outer blanks, of the inverse bar that starts at the cursor; nothing when the
// cursor is not on one.
std::optional<std::string> highlighted_caption(const Display& screen);

}  // namespace orvalto::drive
