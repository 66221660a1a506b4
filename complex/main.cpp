// zetawork: complex numbers, formulas, regions and equations.
#include <array>

#include "complex/dialogs.h"
#include "complex/file.h"
#include "complex/report.h"
#include "complex/store.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"
#include "platform/process.h"

namespace orvalto::zeta {
namespace {

// The values count from 1 in the order of MAIN_ITEMS, because the menu's choice is cast straight
// to this type. A new item must go to the same place in both.
enum class MainItem : std::uint8_t {
  Graph = 1,
  Show,
  Print,
  Inequalities,
  ChangeParameter,
  Input,
  Load,
  Save,
  ReadDirectory,
  Quit,
};

// The columns must fit the labels that show_main_menu writes between them: "show" fills columns 37
// to 40, the "/" stands at 41 and "print" starts at 42.
constexpr auto MAIN_ITEMS = std::to_array<MenuItem>({
    {"Graphical representation", 2, 1},
    {"show", 37, 1},
    {"print", 42, 1},
    {"(In)equalities", 48, 1},
    {"Change parameter", 63, 1},
    {"input", 20, 2},
    {"load", 26, 2},
    {"save", 31, 2},
    {"Read directory", 55, 2},
    {"Quit", 75, 2},
});

// Scrolls up whatever has been written into the rows of the menu.
void make_room_for_menu() {
  // With the cursor in column 1 its own row is still empty, so the text ends one row higher.
  const int last_written = cursor_column() > 1 ? cursor_row() : cursor_row() - 1;
  // Each line end on the bottom row scrolls the screen by one. Text that reaches down to MENU_ROW
  // + 1 is moved up twice, and text that ends above MENU_ROW not at all.
  for (int row = last_written; row >= MENU_ROW; --row) {
    goto_cell(1, TEXT_ROWS);
    write_line();
  }
}

// `start` is the item that is selected at first. Room is made before the window is set, since the
// window is cleared with the menu's colours.
MainItem show_main_menu(MainItem start) {
  make_room_for_menu();
  const HiddenCursor hidden;
  set_text_window(1, MENU_ROW, TEXT_COLUMNS, TEXT_ROWS);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  write_at(28, 1, "Results:");
  write_at(41, 1, "/");
  write_at(2, 2, "Numbers/function:");
  write_at(25, 2, "/");
  write_at(30, 2, "/");
  return static_cast<MainItem>(
      select_menu_item(MAIN_ITEMS, static_cast<int>(start), MenuLayout::Lines));
}

// Propositions do not count here, so a file that holds nothing else leads to their input after
// loading.
bool has_results(const ComplexState& state) {
  return !state.numbers.empty() || !state.function.empty();
}

void list_results(ComplexState& state, Listing listing) {
  if (has_results(state)) show_complex_results(state, listing);
}

// Leaving the file dialog without a choice changes no data. A file that cannot be decoded,
// however, empties the numbers, the function and the propositions before the error is shown.
void load_complex_data(ComplexState& state) {
  const std::optional<std::string> bytes = load_file_dialog(DATA_EXTENSION);
  open_page();
  if (!bytes) return;
  // An empty file says nothing about the numbers.
  const std::optional<ComplexData> data =
      bytes->empty() ? ComplexData{state.numbers} : decode_complex_data(*bytes);
  // Only the part that a file holds is replaced; whatever ComplexState adds to it stays. For an
  // empty file the numbers are kept, but the function and the propositions are emptied.
  static_cast<ComplexData&>(state) = data.value_or(ComplexData());
  if (!data) {
    show_error_and_wait(" Wrong file format!");
    return;
  }
  // The new texts' parameters are asked for later, and have nothing to show until then.
  set_used_parameters({});
  if (has_results(state)) {
    edit_complex_numbers(state);
  } else {
    edit_inequalities(state);
    open_page();
  }
}

void run_main_menu_step(ComplexState& state, MainItem item) {
  // The input of propositions puts their own parameters in use, so the set is taken from the state
  // again before each item.
  set_used_parameters(parameters_in_use(state));
  open_page();
  switch (item) {
    case MainItem::Graph:
      plot_gaussian_plane(state);
      open_page();
      break;
    case MainItem::Show: list_results(state, Listing::Show); break;
    case MainItem::Print: list_results(state, Listing::Print); break;
    case MainItem::Inequalities:
      edit_inequalities(state);
      open_page();
      break;
    case MainItem::ChangeParameter: change_complex_parameters(state); break;
    case MainItem::Input: edit_complex_numbers(state); break;
    case MainItem::Load: load_complex_data(state); break;
    case MainItem::Save: save_file_dialog(DATA_EXTENSION, encode_complex_data(state)); break;
    case MainItem::ReadDirectory: list_directory(); break;
    case MainItem::Quit: break;
  }
}

void zetawork_main() {
  ComplexState state;
  open_page();
  // The item chosen last is offered first the next time, beginning with the input. Quit still runs
  // through one step, which only opens a fresh page, and then ends the loop.
  for (MainItem item = MainItem::Input; item != MainItem::Quit;) {
    item = show_main_menu(item);
    run_main_menu_step(state, item);
  }
}

}  // namespace
}  // namespace orvalto::zeta

int main(int argc, char** argv) {
  orvalto::start_runtime(argc, argv);
  orvalto::zeta::zetawork_main();
  return 0;
}
