// Getting, listing, editing and printing the points of a regression.
#include <algorithm>
#include <utility>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/objective.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/point_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/shared_menus.h"
#include "kit/screen/screen.h"
#include "platform/number_conversion.h"

namespace orvalto::manyvar {
namespace {

// Lets the user enter, list, edit, save, print and plot the points of a regression.
// input_data_points repeats entry and data menu until the points are usable or the entry is given
// up. The dialogs change the points in place, so data_menu compares them with a copy taken before
// each action, and a difference makes the earlier results invalid. In a linear problem, changed
// and usable points lead straight on to the regression.
constexpr std::string_view DATA_ERROR = " Datenfehler!";
constexpr int INPUT_MENU_ROW = 3;
// The first row that the data menu leaves free.
constexpr int ROW_BELOW_DATA_MENU = 13;

constexpr int LISTED_WIDTH = 10;
constexpr int LISTED_DECIMALS = 8;
constexpr int LISTED_Y_COLUMN = 25;
constexpr int PRINTED_WIDTH = 8;
constexpr int PRINTED_DECIMALS = 3;

// The order counts, and the values must agree exactly: the same points in another order are a
// change.
bool are_same(const DataPoints& a, const DataPoints& b) {
  return std::ranges::equal(
      a, b, [](const DataPoint& p, const DataPoint& q) { return p.x == q.x && p.y == q.y; });
}

// Each source gives nothing when it has dealt with its own failure.

std::optional<DataPoints> points_from_file() {
  std::optional<DataPoints> points = load_points_dialog();
  if (!points) return std::nullopt;
  // A single point gets its own message here, and the empty result spares the caller's general
  // one. Other sizes are left to are_usable in ask_for_new_points.
  if (points->size() == 1) {
    write_line("\n Only 1 point!");
    return std::nullopt;
  }
  confirm_loaded_points(*points, MAX_POINTS);
  return points;
}

std::optional<DataPoints> points_from_keyboard(const DataPoints& present) {
  DataPoints points = type_points(MIN_POINTS, MAX_POINTS);
  clear_window();
  // Typing too few points while usable ones are present counts as giving up: the present ones stay
  // and no error is written. Without usable ones, the short list goes back and the caller reports
  // it.
  if (points.size() < MIN_POINTS && are_usable(present)) return std::nullopt;
  return points;
}

// The present points stay until usable ones take their place.
void ask_for_new_points(DataPoints& present) {
  for (;;) {
    const DataInputChoice choice = data_input_menu(INPUT_MENU_ROW);
    open_page();
    goto_cell(1, INPUT_MENU_ROW);
    std::optional<DataPoints> points;
    switch (choice) {
      case DataInputChoice::ReadDirectory: list_directory(); break;
      case DataInputChoice::Load: points = points_from_file(); break;
      case DataInputChoice::Keyboard: points = points_from_keyboard(present); break;
      // emplace makes an empty list for the editor to fill. The result therefore always holds a
      // list, and one left too short is reported as a data error.
      case DataInputChoice::Mouse: edit_points_in_graph(points.emplace()); break;
      case DataInputChoice::Quit: return;
    }
    if (!points) continue;
    if (are_usable(*points)) {
      present = std::move(*points);
      return;
    }
    write_line(DATA_ERROR);
  }
}

void reduce_sample(DataPoints& points) {
  if (points.size() <= MIN_POINTS) return;
  write_text(" New sample size? ");
  int size = 0;
  // The upper bound is the present size, so the sample can only shrink. The first points stay: 6
  // out of 10 drops the last four.
  if (input_int_in_range(size, MIN_POINTS, static_cast<int>(points.size()))) points.resize(size);
}

void change_point(DataPoints& points) {
  const std::optional<std::size_t> index = ask_point_to_change(points.size());
  if (!index) return;
  // A reference, so the two inputs below write straight into the list.
  DataPoint& point = points[*index];
  show_old_point(point, LISTED_DECIMALS);
  input_new_x(point.x);
  input_new_y(point.y);
}

void erase_point(DataPoints& points) {
  if (points.size() <= MIN_POINTS) return;
  if (const auto index = ask_point_to_remove(points.size())) points.erase(points.begin() + *index);
}

void add_point(DataPoints& points) {
  if (points.size() >= MAX_POINTS) return;
  if (const std::optional<DataPoint> point = input_new_point()) points.push_back(*point);
}

// Returns the row below the list.
int list_data(const DataPoints& points) {
  list_points("         X                 Y", points.size(), [&points](std::size_t i) {
    write_text(fixed_text(points[i].x, LISTED_WIDTH, LISTED_DECIMALS));
    // A long x pushes y to the right instead of running into it: with the cursor in column 28, y
    // starts in 29, not 25.
    goto_cell(std::max(LISTED_Y_COLUMN, cursor_column() + 1), cursor_row());
    write_text(fixed_text(points[i].y, LISTED_WIDTH, LISTED_DECIMALS));
  });
  if (!are_usable(points)) write_line(" Please add points!");
  return cursor_row();
}

void list_and_edit_points(DataPoints& points) {
  for (;;) {
    // The row is noted before the menu appears, so that the questions of the chosen action start
    // below the list.
    const int row = list_data(points);
    const DataEditChoice choice =
        data_edit_menu(are_usable(points) ? DataEditChoice::Graphics : DataEditChoice::Add);
    goto_cell(1, row);
    switch (choice) {
      case DataEditChoice::Reduce: reduce_sample(points); break;
      case DataEditChoice::Change: change_point(points); break;
      case DataEditChoice::Erase: erase_point(points); break;
      case DataEditChoice::Add: add_point(points); break;
      case DataEditChoice::Graphics: edit_points_in_graph(points); break;
      case DataEditChoice::NoChange: return;
    }
  }
}

void print_points(const DataPoints& points) {
  if (!choose_print_target()) return;
  PrintFile.write_line("\n DATA:\n\n         X              Y\n");
  int number = 0;
  for (const auto& [x, y] : points) {
    PrintFile.write_line(fixed_text(++number, 3, 0), ":   ",
                         fixed_text(x, PRINTED_WIDTH, PRINTED_DECIMALS), "   ",
                         fixed_text(y, PRINTED_WIDTH, PRINTED_DECIMALS));
  }
  PrintFile.write_line();
  PrintFile.close();
}

DataAction choose_data_action(const DataPoints& points) {
  open_page();
  // This row lies just below the window of rows 1 to 12 that is set next, so the message outlasts
  // the menu's clearing.
  if (!are_usable(points)) write_at(1, ROW_BELOW_DATA_MENU, DATA_ERROR);
  // The menu clears the window that it finds.
  set_text_window(1, 1, TEXT_COLUMNS, ROW_BELOW_DATA_MENU - 1);
  return data_actions_menu();
}

void run_data_action(DataPoints& points, DataAction action) {
  switch (action) {
    case DataAction::ShowOrChange: list_and_edit_points(points); break;
    case DataAction::Save:
      if (!points.empty()) save_points_dialog(points);
      break;
    case DataAction::Print: print_points(points); break;
    case DataAction::Graph: edit_points_in_graph(points); break;
    case DataAction::NewData: ask_for_new_points(points); break;
    case DataAction::Quit: break;
  }
}

}  // namespace

bool input_data_points(ManyVarState& state) {
  while (!are_usable(state.points)) {
    ask_for_new_points(state.points);
    // Points that are still unusable here mean that the user quit the input menu, the only way out
    // of it without new points.
    if (!are_usable(state.points)) return false;
    data_menu(state);
    // The data menu can be left with unusable points as well, and then the entry starts again.
    if (!are_usable(state.points)) write_line(DATA_ERROR);
  }
  return true;
}

void data_menu(ManyVarState& state) {
  for (;;) {
    const DataAction action = choose_data_action(state.points);
    if (action == DataAction::Quit) return;
    const DataPoints before = state.points;
    run_data_action(state.points, action);
    // Looking, saving and printing leave the points alone, so the results stay valid. So does an
    // edit that ends with the old values.
    if (are_same(before, state.points)) continue;
    state.results_valid = false;
    if (state.is_linear() && are_usable(state.points)) return linear_statement_regression(state);
  }
}

}  // namespace orvalto::manyvar
