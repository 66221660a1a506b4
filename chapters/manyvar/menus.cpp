// The menus that several of the chapter's items use.
#include <vector>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/objective.h"
#include "kit/screen/pulldown.h"
#include "kit/screen/screen.h"

namespace orvalto::manyvar {
namespace {

// The list varies with the state, so each caption carries its item; a number in the menu means
// nothing without the list it came from.
struct ResultsEntry {
  std::string_view caption;
  ResultsItem item;
};

// Named apart: clang's front end stumbles over this literal inside the braced list below.
constexpr const char* MENU_UP_CAPTION = " Menu ↑             "_cp;

// Builds the list anew for each showing. A sound calculation gives 6 entries, or 9 for a
// regression; after a calculation error these shrink to 4 and 6.
std::vector<ResultsEntry> results_entries(const ManyVarState& state) {
  using enum ResultsItem;
  std::vector<ResultsEntry> entries = {
      {MENU_UP_CAPTION, Menu},
      {" Save function      ", SaveFunction},
      {" New start values   ", NewStartValues},
      {" Show results       ", ShowResults},
  };
  const bool sound = !state.calculation_error;
  if (sound || state.is_regression()) entries.push_back({" Print results      ", PrintResults});
  if (sound) entries.push_back({" Continuation       ", Continuation});
  if (!state.is_regression()) return entries;

  const bool by_deviance = state.measure == Measure::Deviance;
  if (sound) {
    // The caption names the present measure first and then the one that the item switches to.
    entries.push_back(
        {by_deviance ? " DEV ==> SAD        " : " SAD ==> DEV        ", SwitchMeasure});
  }
  entries.push_back({" Data menu          ", DataMenu});
  if (sound) entries.push_back({" Graph. represent.  ", Graph});
  return entries;
}

// It takes the place of the search's legend, and leaves the values and the function standing.
ResultsItem show_results_menu(const ManyVarState& state) {
  const std::vector<ResultsEntry> entries = results_entries(state);
  std::vector<MenuItem> items;
  // Stays at the first entry when the item chosen last is no longer in the list, as Continuation
  // after a calculation error.
  int start = 1;
  for (const ResultsEntry& entry : entries) {
    // Numbers count from 1 and the entry stands one row lower, so the first is number 1 in row 2.
    const int number = static_cast<int>(items.size()) + 1;
    items.push_back({entry.caption, 3, number + 1});
    if (entry.item == state.results_item) start = number;
  }
  const HiddenCursor hidden;
  set_text_window(37, 1, 78, 16);
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
  set_text_colours(Colour::White, Colour::Blue, Clear::No);
  // The lower edge follows the number of entries: 6 of them give 14 - 3 = 11, and 9 give 14.
  open_window_box(45, 2, 70, static_cast<int>(items.size()) + 5, Framed::Yes, Colour::Blue);
  const int chosen = select_pulldown_item(items, start, MenuLayout::Columns);
  open_page();
  // The chosen number counts from 1, the vector from 0.
  return entries[chosen - 1].item;
}

bool can_search(const ManyVarState& state) {
  // A linear statement is solved directly and has no search to start or continue. A regression can
  // be searched only with usable points, while other problems need none.
  return !state.is_linear() && (!state.is_regression() || are_usable(state.points));
}

void switch_measure(ManyVarState& state) {
  const bool by_deviance = state.measure == Measure::Deviance;
  state.measure = by_deviance ? Measure::AbsoluteDifferences : Measure::Deviance;
}

// Being listed is not enough: Show results always stands in the menu, but does nothing while there
// are no valid results.
bool is_available(const ManyVarState& state, ResultsItem item) {
  switch (item) {
    case ResultsItem::SaveFunction: return !current_formula(state).empty();
    case ResultsItem::NewStartValues:
    case ResultsItem::Continuation: return can_search(state);
    case ResultsItem::ShowResults:
    case ResultsItem::PrintResults:
    case ResultsItem::Graph: return state.results_valid;
    // The linear solution minimizes squares only, so the measure stays fixed for it.
    case ResultsItem::SwitchMeasure: return !state.is_linear();
    default: return true;
  }
}

void run_item(ManyVarState& state, ResultsItem item) {
  switch (item) {
    case ResultsItem::Menu: return;
    case ResultsItem::SaveFunction: return save_function_file(state);
    case ResultsItem::NewStartValues: return search_from_new_start(state);
    case ResultsItem::ShowResults: return show_results(state);
    case ResultsItem::PrintResults: return print_results(state);
    case ResultsItem::Continuation: return run_minimization(state);
    case ResultsItem::SwitchMeasure: return switch_measure(state);
    case ResultsItem::DataMenu: return data_menu(state);
    case ResultsItem::Graph: return show_fit_graph(state);
  }
}

}  // namespace

// Shows the captions as a column and gives the number of the chosen one, counted from 1.
// `is_available` is asked with that same number.
int choose_tool(std::span<const std::string_view> captions, int start,
                const std::function<bool(int)>& is_available) {
  std::vector<MenuItem> items;
  int row = 1;
  // After the loop `row` is that of the last caption, from which the window's lower edge follows:
  // 9 captions end in row 10, and the window in 12.
  for (const std::string_view caption : captions) items.push_back({caption, 2, ++row});
  const HiddenCursor hidden;
  open_page();
  set_text_window(30, 2, 49, row + 2);
  set_text_colours(Colour::Red, Colour::Green, Clear::Yes);
  int chosen = 0;
  // An unavailable choice is passed over without a message, and the menu starts again at `start`.
  do {
    chosen = select_menu_item(items, start, MenuLayout::Columns);
  } while (!is_available(chosen));
  open_page();
  return chosen;
}

void results_menu(ManyVarState& state) {
  do {
    // Kept in the state, so that the next showing starts on the item used last, even one that was
    // not available.
    state.results_item = show_results_menu(state);
    if (is_available(state, state.results_item)) run_item(state, state.results_item);
  } while (state.results_item != ResultsItem::Menu);
}

}  // namespace orvalto::manyvar
