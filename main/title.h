#pragma once

#include <string_view>

namespace orvalto {

// The version with the letter of its edition.
inline constexpr std::string_view VersionText = "4.68e";

// Shows the title in graphics until a key or a click, and returns in text mode.
void show_title_screen();

}  // namespace orvalto
