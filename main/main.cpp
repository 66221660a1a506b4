// orvaltoe: the title screen and the main menu.
#include <algorithm>
#include <vector>

#include "kit/screen/menu.h"
#include "kit/screen/screen.h"
#include "main/chapters.h"
#include "main/title.h"
#include "platform/process.h"

namespace orvalto {
namespace {

// "Real functions", where most people begin.
constexpr int FIRST_HIGHLIGHT = 6;

std::vector<MenuItem> build_main_menu_items() {
  std::vector<MenuItem> items;
  items.reserve(MAIN_MENU.size());
  int row = 0;
  // The row grows before it is used, so the captions stand on rows 2, 4 and so on, down to 24 for
  // the twelfth.
  for (const MainMenuEntry& entry : MAIN_MENU) items.push_back({entry.caption, 3, row += 2});
  return items;
}

void use_menu_window() {
  set_text_window(2, 1, 29, TEXT_ROWS);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::No);
}

int select_main_menu_item(int start) {
  set_full_text_window();
  set_text_background(Colour::Blue);
  clear_window();
  use_menu_window();
  hide_cursor();
  draw_frame_box(1, 1, text_window_columns(), TEXT_ROWS, FrameLines::Double, Clear::Yes);
  const int choice =
      select_menu_item(build_main_menu_items(), start, MenuLayout::Columns, [](int item) {
        // The description leaves its own box as the text window, so the menu's window and colours
        // must be set again before the menu draws on.
        show_chapter_info(item);
        use_menu_window();
      });
  set_cursor_shape(CursorShape::Underline);
  set_full_text_window();
  return choice;
}

void main_program() {
  show_title_screen();
  for (int start = FIRST_HIGHLIGHT;;) {
    const int choice = select_main_menu_item(start);
    // Items count from 1 and the table from 0; an entry without a function ends the loop.
    const MainMenuEntry& entry = MAIN_MENU[choice - 1];
    if (entry.run == nullptr) break;
    set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
    entry.run();
    // The highlight moves on to the following item: after 6 it starts on 7, after Info on Quit.
    start = std::min(choice + 1, MAIN_MENU_SIZE);
  }
  set_text_colours(Colour::White, Colour::Black, Clear::Yes);
}

}  // namespace
}  // namespace orvalto

int main(int argc, char** argv) {
  orvalto::start_runtime(argc, argv);
  orvalto::main_program();
  return 0;
}
