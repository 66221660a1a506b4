/*
 * Runs a menu of twenty entries around one RealFunctionState until a quit entry is chosen. Each
 * step draws the background from the state, lets the user choose, prepares the screen and hands
 * the state to the dialog of that item. The chosen item then goes into the next step, where it
 * helps to decide which entry is highlighted. Which entries can be chosen depends on whether the
 * state holds a valid function.
 */
#include "chapters/onevar/real/chapter.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/report.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/parameters.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto {
namespace real {
namespace {

// In the order of MENU_ITEMS.
enum class Item : std::uint8_t {
  // Counts from 1 because the value goes to select_menu_item and comes back by plain casts. An
  // entry put into only one of the two lists would make later choices run the wrong dialog.
  Graph = 1,
  Values,
  Roots,
  Extrema,
  InflectionPoints,
  Derivatives,
  Integrals,
  Series,
  Inequalities,
  QuitProblems,
  NewFunction,
  Load,
  Save,
  ReadDirectory,
  ModifyFunction,
  ChangeParameter,
  AuxiliaryFunction,
  ShowResults,
  PrintResults,
  Quit,
};

constexpr int PROBLEMS_COLUMN = 2;
constexpr int INPUT_COLUMN = 37;
constexpr std::array<MenuItem, 20> MENU_ITEMS{{
    {"Graphical representation", PROBLEMS_COLUMN, 4},
    {"Function values / limits", PROBLEMS_COLUMN, 5},
    {"Roots", PROBLEMS_COLUMN, 6},
    {"Extrema", PROBLEMS_COLUMN, 7},
    {"Inflection points", PROBLEMS_COLUMN, 8},
    {"Derivatives", PROBLEMS_COLUMN, 9},
    {"Integrals and applications", PROBLEMS_COLUMN, 10},
    {"Series", PROBLEMS_COLUMN, 11},
    {"Inequalities/implicit funct.", PROBLEMS_COLUMN, 12},
    {"Quit", PROBLEMS_COLUMN, 13},
    {"New function", INPUT_COLUMN, 4},
    {"Load", INPUT_COLUMN, 5},
    {"Save", INPUT_COLUMN, 6},
    {"Read directory", INPUT_COLUMN, 7},
    {"Modify function", INPUT_COLUMN, 8},
    {"Change parameter", INPUT_COLUMN, 9},
    {"Auxiliary function y1", INPUT_COLUMN, 10},
    {"Show results", INPUT_COLUMN, 11},
    {"Print results", INPUT_COLUMN, 12},
    {"Quit", INPUT_COLUMN, 13},
}};

// Below the menu: the function, and the short questions that leave the menu standing.
constexpr int FUNCTION_ROW = 19;
constexpr int QUESTION_ROW = 23;

bool is_among(Item item, std::initializer_list<Item> items) {
  return std::ranges::find(items, item) != items.end();
}

bool is_quit(Item item) {
  return item == Item::QuitProblems || item == Item::Quit;
}

// Without a valid function there remain quitting, the ways to get a function, the inequalities,
// and saving once the first proposition has a text.
bool is_available(const RealFunctionState& state, Item item) {
  if (!state.function_invalid || is_quit(item)) return true;
  if (item == Item::Save) return !state.propositions.front().empty();
  return is_among(item, {Item::Inequalities, Item::NewFunction, Item::Load, Item::ReadDirectory,
                         Item::ModifyFunction});
}

// A changed function is most likely to be drawn next.
Item next_highlight(const RealFunctionState& state, Item last) {
  // The inequalities can be used without a function, so after them the highlight stays on them.
  if (state.y_text.empty() && last != Item::Inequalities) return Item::NewFunction;
  const bool changed = is_among(last, {Item::NewFunction, Item::Load, Item::ModifyFunction,
                                       Item::ChangeParameter, Item::AuxiliaryFunction});
  // After Load the highlight moves to Graph; after Roots it stays on Roots.
  return changed ? Item::Graph : last;
}

// Returns the first free row below it.
int draw_background(const RealFunctionState& state) {
  set_full_text_window();
  set_text_background(state.function_invalid ? Colour::Green : Colour::White);
  set_text_colour(Colour::Blue);
  clear_window();
  // There is no function to write, so the row where it would have stood is the free one.
  if (state.function_invalid) return FUNCTION_ROW;

  goto_cell(1, FUNCTION_ROW);
  write_text('\n');
  write_in(Colour::Red, function_lines(state));
  if (ParametersUsed) {
    write_line(" Parameter:", parameter_text());
    if (state.tables.has_results()) {
      write_line(" WARNING! Changing parameters you cancel all results!");
    }
  }
  // The function and the parameters may take several lines, so the row is read from the cursor.
  return cursor_row();
}

Item choose_item(const RealFunctionState& state, Item highlight) {
  const HiddenCursor hidden;
  set_text_window(10, 3, 69, 16);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  set_text_colour(Colour::Yellow);
  write_at(PROBLEMS_COLUMN, 2, "Problems:");
  write_at(INPUT_COLUMN, 2, "Input/Output:");
  set_text_colour(Colour::Black);
  // Choosing an unavailable entry has no effect but to run the menu again with the highlight it
  // started with.
  for (;;) {
    const auto item = static_cast<Item>(
        select_menu_item(MENU_ITEMS, static_cast<int>(highlight), MenuLayout::Columns));
    if (is_available(state, item)) return item;
  }
}

void prepare_screen_for(Item item, int free_row) {
  if (item == Item::Series) return;
  if (is_among(item, {Item::Graph, Item::ChangeParameter, Item::AuxiliaryFunction})) {
    set_full_text_window();
    set_text_background(Colour::White);
    set_text_colour(Colour::Blue);
    // A long function text pushes the questions down: a free row of 21 gives row 23, one of 25
    // gives row 25.
    goto_cell(1, std::max(QUESTION_ROW, free_row));
  } else {
    open_page();
  }
}

// Modify function calls input_function with the old texts still in place; clearing them first is
// the whole difference.
void new_function(RealFunctionState& state) {
  state.y_text.clear();
  state.x_text.clear();
  state.y1_text.clear();
  input_function(state);
}

void run_item(RealFunctionState& state, Item item) {
  switch (item) {
    case Item::Graph: return show_function_graph(state);
    case Item::Values: return values_and_limits_dialog(state);
    case Item::Roots: return roots_dialog(state);
    case Item::Extrema: return find_extremum(state);
    case Item::InflectionPoints: return find_inflection_point(state);
    case Item::Derivatives: return show_derivatives(state);
    case Item::Integrals: return integration_dialog(state);
    case Item::Series: return series_dialog(state);
    case Item::Inequalities: return inequalities_dialog(state);
    case Item::NewFunction: return new_function(state);
    case Item::Load: return load_fkt_file(state);
    case Item::Save: return save_fkt_file(state);
    case Item::ReadDirectory: return list_directory();
    case Item::ModifyFunction: return input_function(state);
    case Item::ChangeParameter: return change_parameter_dialog(state);
    case Item::AuxiliaryFunction: return auxiliary_function_dialog(state);
    case Item::ShowResults: return show_results(state, Listing::Show);
    case Item::PrintResults: return show_results(state, Listing::Print);
    // The loop in real_functions_chapter ends on either of these.
    case Item::QuitProblems:
    case Item::Quit: return;
  }
}

Item run_chapter_menu_step(RealFunctionState& state, Item last) {
  // Has to come before the menu, since it clears the full window, and it yields the row that
  // prepare_screen_for needs.
  const int free_row = draw_background(state);
  const Item item = choose_item(state, next_highlight(state, last));
  prepare_screen_for(item, free_row);
  run_item(state, item);
  return item;
}

}  // namespace
}  // namespace real

// The state lives as long as this call, so quitting drops it. Graph is just a start value that
// lets the loop begin; while y_text is empty, next_highlight turns it into New function.
void real_functions_chapter() {
  real::RealFunctionState state;
  set_used_parameters({});
  for (auto item = real::Item::Graph; !real::is_quit(item);) {
    item = real::run_chapter_menu_step(state, item);
  }
}

}  // namespace orvalto
