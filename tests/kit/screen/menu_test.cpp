/*
 * Tests the highlight movement directly on item lists, and the drawn menus through journeys that
 * send keys to screen_probe and look at its screen. The journeys depend on the probe's layout and
 * on its order: menu first, key echo afterwards.
 */
#include "kit/screen/menu.h"

#include <gtest/gtest.h>

#include "kit/screen/keys.h"
#include "tests/support/journey.h"

namespace orvalto {
namespace {

// Items before index `first` form group 1 and the rest group 2, with places restarting at 0. With
// first 5 and count 10, index 7 gets group 2, place 2.
std::vector<MenuItem> two_groups(MenuLayout layout, int first, int count) {
  std::vector<MenuItem> items;
  for (int i = 0; i < count; ++i) {
    const int group = i < first ? 1 : 2;
    const int place = i < first ? i : i - first;
    items.push_back(layout == MenuLayout::Columns ? MenuItem{"", group, place}
                                                  : MenuItem{"", place, group});
  }
  return items;
}

TEST(Menu, HighlightMovesThroughColumnsAndLines) {
  using enum MenuLayout;
  const struct {
    MenuLayout layout;
    int first_group, count, from;
    char key;
    int to;
  } cases[] = {
      {Columns, 4, 4, 1, Key::Up, 4},     {Columns, 4, 4, 4, Key::Down, 1},
      {Columns, 4, 4, 2, Key::Right, 2},  {Columns, 4, 4, 2, Key::Left, 2},
      {Columns, 4, 4, 2, Key::Tab, 2},    {Columns, 4, 4, 2, Key::Home, 1},
      {Columns, 5, 10, 3, Key::Right, 8}, {Columns, 5, 10, 8, Key::Left, 3},
      {Columns, 5, 10, 8, Key::Home, 6},  {Columns, 5, 10, 2, Key::End, 5},
      {Columns, 5, 10, 8, Key::Tab, 3},   {Columns, 5, 9, 5, Key::Right, 9},
      {Lines, 6, 12, 4, Key::Down, 10},   {Lines, 6, 8, 4, Key::Down, 8},
      {Lines, 6, 12, 10, Key::Up, 4},     {Lines, 2, 7, 7, Key::Up, 2},
      {Lines, 6, 12, 1, Key::Left, 12},   {Lines, 6, 12, 3, Key::Escape, 3},
  };
  for (const auto& c : cases) {
    const auto items = two_groups(c.layout, c.first_group, c.count);
    // The loop must bind by reference, because the address of c gives the failing case's index.
    EXPECT_EQ(move_highlight(items, c.layout, c.from, c.key), c.to) << &c - cases;
  }
}

TEST(Menu, APulldownListNeedsAChoiceAndRestoresWhatItCovered) {
  Journey journey("screen_probe");
  journey.run(R"(
    expect └── Bitte wählen ───┘         ╚══════════════════╝
    key Down Up Enter
    expect chosen 1
    choose Edit
    key Esc Right)");
  // Esc and Right have not closed the list, so it still hides the text. Only choosing Copy,
  // reported as 22, uncovers it.
  EXPECT_FALSE(journey.shows("beneath"));
  journey.run(R"(
    choose Copy
    expect chosen 22
    expect beneath the list)");
  EXPECT_FALSE(journey.shows("Copy"));
}

TEST(Menu, KeysBecomeSingleCodes) {
  // Choosing Keys returns 3, which ends the probe's menu loop; the keys after it reach the echo
  // loop.
  Journey("screen_probe").run(R"(
    choose Keys
    key F1 F10 Home PgUp PgDn Ins Del Esc Enter Tab
    type H
    key Tab Esc Tab Left
    expect 17 12 1 10 26 22 7 3 13 5 9 19)");
}

}  // namespace
}  // namespace orvalto
