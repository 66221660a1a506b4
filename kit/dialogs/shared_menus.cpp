/*
 * Builds pulldown menus from lists that pair a caption with an enum value, and returns the value
 * of the line picked. Each public function fills such a list and hands it to choose, which turns
 * list positions into menu numbers and back, so the order of the list alone decides what stands
 * where. Two menus stand on the present screen and blank only a part of it afterwards; the other
 * two go through choose_on_empty_screen and blank all of it. The text window that clear_area sets
 * stays in force until something else sets one.
 */
#include "kit/dialogs/shared_menus.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "kit/dialogs/parameters.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace {

// Two rows of frame, and a free one above and below the items.
constexpr int BOX_EXTRA_ROWS = 4;

template <typename Choice>
struct Entry {
  std::string_view caption;
  Choice choice;
};

struct Box {
  int left;
  int top;
  int right;
};

// Shows the entries in a framed box of the height they need.
template <typename Choice>
Choice choose(const Box& box, const std::vector<Entry<Choice>>& entries, Choice start) {
  std::vector<MenuItem> items;
  // Menu numbers count from 1. A start value that is not in the list leaves the first line
  // preselected.
  int start_number = 1;
  for (const Entry<Choice>& entry : entries) {
    const int number = static_cast<int>(items.size()) + 1;
    items.push_back({entry.caption, 3, number + 1});
    if (entry.choice == start) start_number = number;
  }
  // Six entries from row 2 end in row 2 + 6 + 4 - 1 = 11.
  const int bottom = box.top + static_cast<int>(items.size()) + BOX_EXTRA_ROWS - 1;
  const HiddenCursor hidden;
  // The box is given in cells of the whole screen, and an earlier menu may have left a smaller
  // window.
  set_full_text_window();
  set_text_colours(Colour::White, Colour::Blue, Clear::No);
  open_window_box(box.left, box.top, box.right, bottom, Framed::Yes, Colour::Blue);
  // Items and entries were filled in step, so the menu number less 1 is the index of the entry.
  return entries[select_pulldown_item(items, start_number, MenuLayout::Columns) - 1].choice;
}

// Makes the part of the screen from this cell to the right edge and to `bottom` the empty window.
void clear_area(int left, int top, int bottom) {
  set_text_colour(Colour::Blue);
  set_text_background(Colour::White);
  set_text_window(left, top, TEXT_COLUMNS, bottom);
  clear_window();
}

template <typename Choice>
Choice choose_on_empty_screen(int right, const std::vector<Entry<Choice>>& entries, Choice start) {
  clear_window();
  const Choice choice = choose({2, 2, right}, entries, start);
  clear_area(1, 1, TEXT_ROWS);
  return choice;
}

}  // namespace

DataEditChoice data_edit_menu(DataEditChoice start) {
  using enum DataEditChoice;
  const std::vector<Entry<DataEditChoice>> entries = {
      {" Reduce sample size ", Reduce},   {" Change data        ", Change},
      {" Erase data         ", Erase},    {" Add data           ", Add},
      {" Data graphics      ", Graphics}, {" No change          ", NoChange},
  };
  const DataEditChoice choice = choose({42, 2, 67}, entries, start);
  // The box covers rows 2 to 11 from column 42; the area takes in one more cell on the left, above
  // and below.
  clear_area(41, 1, 12);
  // Without this the window would stay the cleared corner.
  set_full_text_window();
  return choice;
}

DataInputChoice data_input_menu(int row) {
  using enum DataInputChoice;
  const std::vector<Entry<DataInputChoice>> entries = {
      {" Read directory  ", ReadDirectory}, {" Load data       ", Load},
      {" Input of data   ", Keyboard},      {" Graphical input ", Mouse},
      {" Quit menu       ", Quit},
  };
  // Asked for too near the bottom, the box moves up to stay whole.
  const int lowest_top = TEXT_ROWS + 1 - BOX_EXTRA_ROWS - static_cast<int>(entries.size());
  // Five entries need nine rows, so at lowest_top the last row of the box is exactly TEXT_ROWS.
  const int top = std::min(row + 2, lowest_top);
  const DataInputChoice choice = choose({29, top, 52}, entries, Keyboard);
  // A box that was moved up can begin above `row`, and then the clearing has to start at its top.
  clear_area(1, std::min(row, top), TEXT_ROWS);
  return choice;
}

DataAction data_actions_menu() {
  using enum DataAction;
  const std::vector<Entry<DataAction>> entries = {
      {" Show / change data  ", ShowOrChange}, {" Save data           ", Save},
      {" Print data          ", Print},        {" Graph. representat. ", Graph},
      {" New data            ", NewData},      {" Quit menu           ", Quit},
  };
  return choose_on_empty_screen(28, entries, Quit);
}

ResultAction result_actions_menu() {
  using enum ResultAction;
  std::vector<Entry<ResultAction>> entries = {
      {" Show result     ", ShowResult},    {" Print result    ", PrintResult},
      {" Show problem    ", ShowProblem},   {" Print problem   ", PrintProblem},
      {" Modify problem  ", ModifyProblem}, {" Save problem    ", SaveProblem},
  };
  // ChangeParameter has the last number of the enum but stands before the last two lines here.
  // That works because choose goes by position in the list and not by enum value.
  if (ParametersUsed) entries.push_back({" Change parameter", ChangeParameter});
  entries.push_back({" New problem     ", NewProblem});
  entries.push_back({" Quit            ", Quit});
  return choose_on_empty_screen(24, entries, ModifyProblem);
}

}  // namespace orvalto
