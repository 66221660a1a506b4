/*
 * Runs the menu of the chapter as a loop of choosing an item and carrying it out. One state passes
 * through all the items: the input and load items receive it for changing, while the result items
 * work on the function in it and do nothing without one. The item chosen last also decides which
 * one is highlighted next.
 */
#include "chapters/onevar/rational/chapter.h"

#include <array>
#include <cstdint>

#include "chapters/onevar/rational/dialogs.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace rational {
namespace {

// In the order of MENU_ITEMS.
enum class Item : std::uint8_t {
  // These numbers go to select_menu_item and come back by a plain cast, so an item added here
  // needs the same place in MENU_ITEMS.
  Graph = 1,
  Show,
  Print,
  Values,
  Integral,
  ChangeParameter,
  Modify,
  New,
  Load,
  Save,
  ReadDirectory,
  Quit,
};

constexpr std::array<MenuItem, 12> MENU_ITEMS{{
    {"Graph. representation", 2, 1},
    {"show", 34, 1},
    {"print", 39, 1},
    {"Function values", 46, 1},
    {"Definite integral", 63, 1},
    {"Change parameter", 2, 2},
    {"modify", 32, 2},
    {"new", 39, 2},
    {"load", 43, 2},
    {"save", 48, 2},
    {"Read directory", 57, 2},
    {"Quit", 76, 2},
}};

// Fixed text between the items. It is kept out of MENU_ITEMS so that it cannot be chosen and does
// not shift their numbers.
constexpr std::array<MenuItem, 6> MENU_LABELS{{
    {"Results:", 25, 1},
    {"/", 38, 1},
    {"Function: ", 22, 2},
    {"/", 38, 2},
    {"/", 42, 2},
    {"/", 47, 2},
}};

Item choose_item(Item highlight) {
  const HiddenCursor hidden;
  set_text_window(1, MENU_ROW, TEXT_COLUMNS, TEXT_ROWS);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  for (const MenuItem& label : MENU_LABELS) write_at(label.column, label.row, label.caption);
  return static_cast<Item>(
      select_menu_item(MENU_ITEMS, static_cast<int>(highlight), MenuLayout::Lines));
}

// These do nothing while there is no function.
void run_result_item(RationalFunctionState& state, Item item) {
  if (!state.function) return;
  const RationalFunction& function = *state.function;
  switch (item) {
    case Item::Graph: return rational_graph(state.typed, function);
    case Item::Show: return show_rational_results(state.typed, function, Listing::Show);
    case Item::Print: return show_rational_results(state.typed, function, Listing::Print);
    case Item::Values: return rational_function_values(state.typed, function);
    case Item::Integral: return definite_integral_dialog(function);
    case Item::ChangeParameter: return change_parameter_dialog(state);
    case Item::Save: return save_rational_function(state.typed);
    default: return;
  }
}

void run_item(RationalFunctionState& state, Item item) {
  switch (item) {
    // Only the typed texts are emptied; the fall through then opens the same input as "modify",
    // with nothing to offer.
    case Item::New: state.typed = {}; [[fallthrough]];
    case Item::Modify: return input_rational_function(state);
    case Item::Load: return load_rational_function(state);
    case Item::ReadDirectory: return list_directory();
    default: return run_result_item(state, item);
  }
}

}  // namespace
}  // namespace rational

void run_rational_functions() {
  using rational::Item;
  // The texts outlast a visit, so that "modify" can offer them in the next.
  static rational::RationalFunctionState state;
  // The function itself does not outlast a visit, so the result items stay idle until one is given
  // again.
  state.function.reset();
  open_page();
  // The same variable is the highlight that goes in and the choice that comes out, so after
  // "Function values" the menu opens on that item again.
  for (Item item = Item::New; (item = rational::choose_item(item)) != Item::Quit;) {
    open_page();
    rational::run_item(state, item);
    // A function that has just been given is most likely to be drawn next.
    const bool given = item == Item::Modify || item == Item::New ||
                       (item == Item::Load && FileResult == FileStatus::Ready);
    // After a load this needs FileStatus::Ready; otherwise the highlight stays on "load".
    if (given) item = Item::Graph;
  }
}

}  // namespace orvalto
