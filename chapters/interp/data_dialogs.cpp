// Taking, editing and saving the points.
#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "chapters/interp/dialogs.h"
#include "chapters/interp/report.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/point_dialogs.h"
#include "kit/dialogs/point_file.h"
#include "kit/dialogs/shared_menus.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::interp {
namespace {

using Points = std::vector<DataPoint>;

constexpr int OLD_POINT_DECIMALS = 6;

constexpr std::string_view WRONG_DATA = " Wrong format of data!";
constexpr CoordinateLimit DRAWABLE{LARGEST_COORDINATE};

constexpr std::string_view REFERENCES =
    " The natural SPLINE funktion of third degree and (for comparison)\n"
    " the Lagrangian interpolation polynomial (for the first 10 points)\n"
    " and the trigonometrical interpolation polynomial (for the first 9 points)\n"
    " will be calculated, including graphical representation\n"
    " (1 independent variable).\n"
    " In the mode FITTING you can set weighting factors\n"
    " (otherwise all weighting factors are equal to 1).\n"
    "\n"
    " After input the points will be sorted automatically by increasing values of x.\n"
    " If several points have the same value of x, then only the first of them\n"
    " is token into consideration.\n";

// Shortening drops points from the end of the vector. If no size in the range is entered, nothing
// changes.
void reduce_points(Points& points) {
  if (points.size() <= MIN_INTERPOLATION_POINTS) return;
  write_text(" New sample size (min.: 3)? ");
  int size = 0;
  if (input_int_in_range(size, MIN_INTERPOLATION_POINTS, points.size())) points.resize(size);
}

void change_point(Points& points) {
  if (points.empty()) return;
  const std::optional<std::size_t> index = ask_point_to_change(points.size());
  if (!index) return;
  // A reference, so that the inputs below write into the stored point. The new y is asked for only
  // when the input of x has succeeded.
  DataPoint& point = points[*index];
  show_old_point({point.x, point.y}, OLD_POINT_DECIMALS);
  if (input_new_x(point.x, DRAWABLE)) input_new_y(point.y, DRAWABLE);
}

void erase_point(Points& points) {
  if (points.empty()) return;
  if (const auto index = ask_point_to_remove(points.size())) points.erase(points.begin() + *index);
}

void add_point(Points& points) {
  // The limit is checked before the question, so that a full list does not ask for a point it
  // could not take.
  if (points.size() >= MAX_INTERPOLATION_POINTS) return;
  if (const auto point = input_new_point(DRAWABLE)) points.push_back({point->x, point->y});
}

// One choice of the edit menu, whose questions begin in `row`. False for "No change".
bool edit_interpolation_points(InterpolationState& state, int row) {
  using enum DataEditChoice;
  const DataEditChoice choice = data_edit_menu(state.has_enough_points() ? NoChange : Add);
  if (choice == NoChange) return false;
  goto_cell(1, row);
  // The results belong to the points as they were. Dropping them here also matters for Graphics,
  // because the graph opens for editing only when there are no results.
  state.results.reset();
  if (choice == Reduce) reduce_points(state.points);
  if (choice == Change) change_point(state.points);
  if (choice == Erase) erase_point(state.points);
  if (choice == Add) add_point(state.points);
  if (choice == Graphics) interpolation_graph(state);
  // Runs after each choice but "No change", even when the question behind it was cancelled.
  accept_changed_points(state);
  return true;
}

// Returns the row below the list and the request for more points, if there is one.
int list_and_ask_for_more(const InterpolationState& state) {
  const int row = list_interpolation_points(state);
  if (state.has_enough_points()) return row;
  // With 2 points and a minimum of 3, the message asks for 1 more. The row has to be read again
  // afterwards, because the message has moved the cursor down.
  const std::size_t count = state.points.size();
  write_line_in(Colour::Red, concat(" You have only ", count, " points!\n Add ",
                                    MIN_INTERPOLATION_POINTS - count, " points!\n"));
  return cursor_row();
}

// A list of several pages is shown once by itself before the edit menu joins it.
void require_three_points(InterpolationState& state) {
  list_interpolation_points(state);
  // The condition does all the work: it lists the points, then offers one edit below them. Only
  // "No change" ends the loop, and that is possible with too few points too, so callers must still
  // check has_enough_points().
  while (edit_interpolation_points(state, list_and_ask_for_more(state))) {
  }
  clear_window();
}

DataInputChoice choose_source() {
  open_page();
  set_text_background(Colour::Yellow);
  write_line(" REFERENCES:");
  set_text_background(Colour::White);
  write_text(REFERENCES);
  // Noted before the menu opens, so that what follows begins right below the references and not
  // where the menu has left the cursor.
  const int row = cursor_row();
  const DataInputChoice choice = data_input_menu(row);
  set_full_text_window();
  goto_cell(1, row);
  return choice;
}

// Nothing when the user cancels or the file is refused. A file may hold no points.
std::optional<std::vector<PointFileRecord>> load_points() {
  auto records = load_points_dialog(EmptyPointFile::Taken);
  if (!records) return std::nullopt;
  const auto drawable = [](const PointFileRecord& record) {
    return is_drawable(record.x) && is_drawable(record.y);
  };
  // A single record that cannot be drawn refuses the whole file. An empty list passes this test,
  // which is how a file without points gets through.
  if (!std::ranges::all_of(*records, drawable)) {
    show_error_and_wait(WRONG_DATA);
    return std::nullopt;
  }
  confirm_loaded_points(*records, MAX_INTERPOLATION_POINTS);
  return records;
}

void take_records(InterpolationState& state, const std::vector<PointFileRecord>& records) {
  // Appends to the points that are there; the caller has cleared them before.
  for (const auto& [x, y] : records) state.points.push_back({x, y});
}

// Only x and y go into the file. The weights are not saved.
void save_interpolation_points(const Points& points) {
  std::vector<PointFileRecord> records;
  for (const DataPoint& point : points) records.push_back({point.x, point.y});
  save_points_dialog(records);
}

}  // namespace

Outcome input_interpolation_points(InterpolationState& state) {
  using enum DataInputChoice;
  // Cleared before the first question, so quitting the input leaves neither points nor results
  // behind. Listing the directory, a refused file and an empty keyboard input lead back to the
  // choice of a source.
  state.points.clear();
  state.results.reset();
  // Until points are given, or a file that may hold none is read, or the graph was open.
  for (bool taken = false; !taken;) {
    switch (choose_source()) {
      case ReadDirectory: list_directory(); break;
      case Load:
        if (const auto records = load_points()) {
          take_records(state, *records);
          taken = true;
        }
        break;
      case Keyboard:
        take_records(state,
                     type_points(MIN_INTERPOLATION_POINTS, MAX_INTERPOLATION_POINTS, DRAWABLE));
        taken = !state.points.empty();
        break;
      case Mouse:
        // As the results have just been dropped, the graph opens for mouse editing.
        interpolation_graph(state);
        taken = true;
        break;
      case Quit: return Outcome::Leave;
    }
  }

  // Counted before sorting, because of several points with the same x only the first is kept.
  // Three points with one common x thus still lead to the edit menu, while a single point or none
  // goes on without it.
  const bool several_given = state.points.size() > 1;
  sort_interpolation_points(state.points);
  if (several_given && !state.has_enough_points()) require_three_points(state);
  return Outcome::Stay;
}

Outcome interpolation_data_menu(InterpolationState& state) {
  // Quitting the input of new data leaves the chapter, unless the user turns to the points again.
  Outcome outcome = Outcome::Stay;
  for (;;) {
    open_page();
    switch (data_actions_menu()) {
      case DataAction::ShowOrChange:
        // Takes back a Leave from an earlier NewData that was quit.
        outcome = Outcome::Stay;
        require_three_points(state);
        break;
      case DataAction::Save:
        if (!state.points.empty()) save_interpolation_points(state.points);
        break;
      case DataAction::Print:
        if (!state.points.empty()) print_interpolation_points(state);
        break;
      case DataAction::Graph:
        outcome = Outcome::Stay;
        // Makes the graph open for editing. If it closes without a calculation, Quit below makes
        // up for it.
        state.results.reset();
        interpolation_graph(state);
        break;
      case DataAction::NewData: outcome = input_interpolation_points(state); break;
      case DataAction::Quit:
        // Calculates only when results are missing and the points suffice. After a NewData that
        // was quit there are no points, so its Leave is returned.
        return !state.results && state.has_enough_points() ? choose_mode_and_calculate(state)
                                                           : outcome;
    }
  }
}

}  // namespace orvalto::interp
