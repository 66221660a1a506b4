// The two-level menu, and the framed windows that menus and dialogs stand in.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "kit/screen/menu.h"
#include "platform/colour.h"

namespace orvalto {

enum class Framed : bool { No, Yes };

// Opens a cleared text window, inside a single-line frame when asked. Later text is written in the
// menu colours.
void open_window_box(int x1, int y1, int x2, int y2, Framed framed, Colour background);

// The list that opens from a bar item: the top left corner of its window, the width of its widest
// caption, and the captions.
struct PulldownList {
  int column = 0;
  int row = 0;
  int width = 0;
  std::vector<std::string_view> captions;
};

// A bar item; one whose list has no captions is chosen directly.
struct PulldownItem {
  std::string_view caption;
  int column;
  int row;
  PulldownList list = {};
};

// Returns item * 10 + entry for a bar item with a list, else the item's number. After a list the
// screen is as it was and the text window is the whole screen.
int run_menu(std::span<const PulldownItem> bar, int start, MenuLayout layout, Framed framed,
             Colour list_colour);

}  // namespace orvalto
