/*
 * Runs a menu bar whose items may open a list over the screen, and opens the windows for such
 * lists. run_menu lets the user choose from the bar, then hands over to select_from_list if the
 * chosen item has captions. The menu colours are shared state, changed for the list and put back
 * after it.
 */
#include "kit/screen/pulldown.h"

#include "kit/screen/screen.h"

namespace orvalto {
namespace {

int select_from_list(const PulldownList& list, Framed framed, Colour colour) {
  std::vector<MenuItem> entries;
  // Row 1 stays empty. Three captions take rows 2 to 4 and give a window seven rows high, five of
  // them inside a frame.
  int row = 1;
  for (const std::string_view caption : list.captions) entries.push_back({caption, 2, ++row});

  const TextScreen beneath = save_text_screen();
  // set_text_colours overwrites MenuBackColour, so the bar's colour is kept here for the end.
  const Colour bar_colour = MenuBackColour;
  set_text_colours(MenuForeColour, colour, Clear::No);
  open_window_box(list.column, list.row, list.column + list.width + 3, list.row + row + 2, framed,
                  colour);
  const int chosen = select_pulldown_item(entries, 1, MenuLayout::Columns);
  set_full_text_window();
  restore_text_screen(beneath);
  set_text_colours(MenuForeColour, bar_colour, Clear::No);
  return chosen;
}

}  // namespace

void open_window_box(int x1, int y1, int x2, int y2, Framed framed, Colour background) {
  if (framed == Framed::Yes) {
    // The frame's corners are screen coordinates, like those of the window inside it.
    set_full_text_window();
    // The frame is drawn in the menu colours swapped.
    set_text_colour(MenuBackColour);
    set_text_background(MenuForeColour);
    draw_frame_box(x1, y1, x2, y2, FrameLines::Single, Clear::No);
    set_text_window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  } else {
    set_text_window(x1, y1, x2, y2);
  }
  set_text_background(background);
  clear_window();
  // Clear::No keeps the background just painted.
  set_text_colours(MenuForeColour, MenuBackColour, Clear::No);
}

int run_menu(std::span<const PulldownItem> bar, int start, MenuLayout layout, Framed framed,
             Colour list_colour) {
  std::vector<MenuItem> items;
  for (const PulldownItem& item : bar) items.push_back({item.caption, item.column, item.row});
  set_text_colours(MenuForeColour, MenuBackColour, Clear::No);
  const int chosen = select_pulldown_item(items, start, layout);
  const PulldownList& list = bar[chosen - 1].list;
  // Entry 2 of item 3 gives 32; item 3 without captions gives 3.
  return list.captions.empty() ? chosen : chosen * 10 + select_from_list(list, framed, list_colour);
}

}  // namespace orvalto
