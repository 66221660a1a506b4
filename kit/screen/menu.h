// Menus whose highlight is moved by the cursor keys or the mouse. Items are numbered from 1.
#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace orvalto {

// The cell is where the caption starts, relative to the text window. The caption's text must
// outlive the item.
struct MenuItem {
  std::string_view caption;
  int column;
  int row;
};

// Columns: the items run down one column and go on in the next. Lines: along one line, then the
// next.
enum class MenuLayout : bool { Columns, Lines };

// Draws the items, highlights `start` (the first when there is no such item) and returns the number
// of the one chosen with Enter or the left button. `on_highlight` is told each highlighted item; it
// may draw elsewhere but must leave the text window and the menu colours as they were.
int select_menu_item(std::span<const MenuItem> items, int start, MenuLayout layout,
                     const std::function<void(int)>& on_highlight = {});

// The same for one column or one line of items, moved through in that direction only.
int select_pulldown_item(std::span<const MenuItem> items, int start, MenuLayout layout);

// The item that a key code leads to from `current`.
int move_highlight(std::span<const MenuItem> items, MenuLayout layout, int current, char key);

// One look at the mouse: Key::Enter for the left button, an arrow key for a deliberate move, else
// Key::None.
char mouse_move_as_key();

}  // namespace orvalto
