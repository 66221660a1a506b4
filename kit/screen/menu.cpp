/*
 * Lets the user choose a menu item with the keys or the mouse. run_selection draws the items and
 * loops until Enter; mouse movement is turned into arrow keys, so both inputs take the same path.
 * The move function it is given maps the present item and a key to the next item. Items are
 * numbered from 1, so number n is items[n - 1].
 */
#include "kit/screen/menu.h"

#include <algorithm>
#include <cstdlib>

#include "kit/screen/screen.h"
#include "platform/input.h"

namespace orvalto {
namespace {

using Items = std::span<const MenuItem>;

// Where the logical pointer rests, and how far it must go to count as a key.
constexpr int POINTER_HOME = 100;
constexpr int MOVE_THRESHOLD = 1;
// Leftward the pointer must go 13 units before it counts, rightward 2.
constexpr int LEFT_MOVE_THRESHOLD = 12;

// Keeps a sweep of the hand from racing through the items.
constexpr int MOUSE_STEP_HUNDREDTHS = 5;

int count_of(Items items) {
  return static_cast<int>(items.size());
}

// The number of items in the first column or line; 0 when there is no second one.
int first_group_size(Items items, MenuLayout layout) {
  // The items of the first group must stand together at the front: columns 1, 1, 1, 40, 40 give 3.
  const auto other = std::find_if(items.begin(), items.end(), [&](const MenuItem& item) {
    return layout == MenuLayout::Columns ? item.column != items[0].column
                                         : item.row != items[0].row;
  });
  return other == items.end() ? 0 : static_cast<int>(other - items.begin());
}

// The moves along the order of the items; they wrap around at both ends.
int move_in_order(Items items, MenuLayout layout, int current, char key) {
  const bool in_columns = layout == MenuLayout::Columns;
  if (key == (in_columns ? Key::Up : Key::Left)) return current > 1 ? current - 1 : count_of(items);
  // The remainder makes the wrap: of 5 items, 2 leads to 3 and 5 leads to 1.
  if (key == (in_columns ? Key::Down : Key::Right)) return current % count_of(items) + 1;
  if (key == Key::Home) return 1;
  if (key == Key::End) return count_of(items);
  return current;
}

// With columns of 5 and 3 items, Right goes from 2 to 7, and from 5 to 8, the last there is. In a
// menu of one column the group is 0, so the second branch runs and Left and Tab stay on the item.
int move_in_columns(Items items, int current, char key) {
  const int group = first_group_size(items, MenuLayout::Columns);
  if (current <= group) {
    if (key == Key::Right || key == Key::Tab) return std::min(current + group, count_of(items));
    if (key == Key::End) return group;
  } else {
    const int beside = current - group;
    if (key == Key::Left || key == Key::Tab) {
      // When the second column starts one row lower than the first, the item with the same place
      // in its column is one row too high, and the next one is beside it.
      return items[beside - 1].row == items[current - 1].row ? beside : beside + 1;
    }
    if (key == Key::Home) return group + 1;
  }
  return move_in_order(items, MenuLayout::Columns, current, key);
}

int move_in_lines(Items items, int current, char key) {
  const int group = first_group_size(items, MenuLayout::Lines);
  if (key == Key::Down && current <= group) return std::min(current + group, count_of(items));
  // With lines of 4 items, Up goes from 7 to 3, and from 10 to 4, the end of the first line.
  // Without the test for 0, a menu of one line would get the number 0, which no item has.
  if (key == Key::Up && group > 0 && current > group) return std::min(current - group, group);
  return move_in_order(items, MenuLayout::Lines, current, key);
}

// In a menu the page keys go to the ends, and no function key does anything.
char read_menu_key() {
  const char raw = read_key();
  if (raw != EXTENDED_KEY) return raw;
  switch (static_cast<ScanCode>(read_key())) {
    case ScanCode::Home:
    case ScanCode::PageUp: return Key::Home;
    case ScanCode::End:
    case ScanCode::PageDown: return Key::End;
    case ScanCode::Up: return Key::Up;
    case ScanCode::Down: return Key::Down;
    case ScanCode::Left: return Key::Left;
    case ScanCode::Right: return Key::Right;
    default: return Key::None;
  }
}

void show_highlight(const MenuItem& item) {
  write_at_inverse(item.column, item.row, item.caption);
  // The cursor is placed last, so it rests on the item wherever on_highlight has left it.
  goto_cell(item.column, item.row);
}

using Move = int (*)(Items, MenuLayout, int current, char key);

// Needs at least one item, as the first is highlighted before a key is read.
int run_selection(Items items, int start, MenuLayout layout, Move move,
                  const std::function<void(int)>& on_highlight) {
  const auto draw_plain = [](const MenuItem& item) {
    write_at(item.column, item.row, item.caption);
  };
  const auto highlight = [&](int number) {
    if (on_highlight) on_highlight(number);
    show_highlight(items[number - 1]);
  };
  // A key or click left over from before could choose an item at once. The pointer goes home
  // before the loop because mouse_move_as_key measures from there.
  flush_keys();
  discard_clicks();
  set_mouse_position(POINTER_HOME, POINTER_HOME);
  std::for_each(items.begin(), items.end(), draw_plain);
  int current = start >= 1 && start <= count_of(items) ? start : 1;
  highlight(current);
  for (;;) {
    const bool typed = key_pressed();
    // Waiting keys come before the mouse.
    const char key = typed ? read_menu_key() : mouse_move_as_key();
    if (key == Key::Enter) return current;
    if (const int next = move(items, layout, current, key); next != current) {
      draw_plain(items[current - 1]);
      current = next;
      highlight(current);
      if (!typed) delay_hundredths(MOUSE_STEP_HUNDREDTHS);
    } else if (!typed && key == Key::None) {
      // Waits only when neither the keyboard nor the mouse gave anything; after a key without
      // effect the loop looks for the next one directly.
      wait_for_input();
    }
  }
}

}  // namespace

int select_menu_item(Items items, int start, MenuLayout layout,
                     const std::function<void(int)>& on_highlight) {
  return run_selection(items, start, layout, move_highlight, on_highlight);
}

int select_pulldown_item(Items items, int start, MenuLayout layout) {
  // Only the moves along the order apply here: in a column menu Left, Right and Tab do nothing,
  // and Home and End go to the ends of the whole menu.
  return run_selection(items, start, layout, move_in_order, {});
}

int move_highlight(Items items, MenuLayout layout, int current, char key) {
  return layout == MenuLayout::Columns ? move_in_columns(items, current, key)
                                       : move_in_lines(items, current, key);
}

char mouse_move_as_key() {
  // Any other click is taken as well and dropped, and the movement is still examined.
  if (const auto click = take_click(); click && click->button == MouseButtons::Left) {
    return Key::Enter;
  }
  const int right = mouse_x() - POINTER_HOME;
  const int down = mouse_y() - POINTER_HOME;
  char key = Key::None;
  // The 1 favours sideways moves: 5 right and 6 down counts as Right. It also means that the other
  // branch is reached with at least 2 units up or down, so no threshold is tested there.
  if (std::abs(right) + 1 >= std::abs(down)) {
    if (right > MOVE_THRESHOLD) key = Key::Right;
    if (right < -LEFT_MOVE_THRESHOLD) key = Key::Left;
  } else {
    key = down > 0 ? Key::Down : Key::Up;
  }
  // A move too small to count is kept, so that a slow hand gets there too.
  if (key != Key::None) set_mouse_position(POINTER_HOME, POINTER_HOME);
  return key;
}

}  // namespace orvalto
