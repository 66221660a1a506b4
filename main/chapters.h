// What the main menu offers.
#pragma once

#include <array>
#include <string_view>

namespace orvalto {

struct MainMenuEntry {
  std::string_view caption;
  // Starts on an empty page and may leave any window, colours and cursor behind. None for Quit.
  void (*run)();
};

inline constexpr int MAIN_MENU_SIZE = 12;
extern const std::array<MainMenuEntry, MAIN_MENU_SIZE> MAIN_MENU;

// Fills the box beside the menu with the description of an item (from 1). It leaves the box as the
// text window.
void show_chapter_info(int item);

}  // namespace orvalto
