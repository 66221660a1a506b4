/*
 * Reads, lists and edits data points on the text screen, handing them back to the caller without
 * keeping them. The user sees numbers from 1 while callers use indices from 0; point_number and
 * ask_point convert between the two. A broken-off input comes back from the input routines as
 * false and is passed on as nothing or false, except in type_points, where it is the normal way to
 * finish.
 */
#include "kit/dialogs/point_dialogs.h"

#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "platform/number_conversion.h"

namespace orvalto {
namespace {

constexpr int NUMBER_WIDTH = 3;
constexpr int OLD_VALUE_WIDTH = 10;
// From where the typed x begins to the question for y.
constexpr int X_FIELD_WIDTH = 10;

// The heading takes one row of the screen, and the points have the others.
constexpr std::size_t POINTS_PER_PAGE = TEXT_ROWS - 1;

std::string point_number(std::size_t index) {
  return fixed_text(index + 1, NUMBER_WIDTH, 0);
}

std::optional<PointFileRecord> type_point(std::size_t index, CoordinateLimit limit) {
  PointFileRecord point;
  write_in(Colour::Red, point_number(index) + ": ");
  write_text("X=");
  const int x_column = cursor_column();
  if (!input_real_within(point.x, limit.largest)) return std::nullopt;
  // The input of x has left its line, so the cursor goes back up one row. An x typed from column 8
  // puts the question for y at column 18, and clearing from there removes the tail of a longer x.
  goto_cell(x_column + X_FIELD_WIDTH, cursor_row() - 1);
  clear_to_line_end();
  write_text("Y=");
  if (!input_real_within(point.y, limit.largest)) return std::nullopt;
  return point;
}

std::optional<std::size_t> ask_point(std::string_view question, std::size_t count) {
  write_text(question);
  int number = 0;
  // The range begins at 1, so there must be at least one point. A typed 3 gives index 2.
  if (!input_int_in_range(number, 1, static_cast<int>(count))) return std::nullopt;
  return number - 1;
}

bool input_coordinate(std::string_view question, Real6& coordinate, CoordinateLimit limit) {
  write_text(question);
  // Read into a local value, so that a broken-off input cannot spoil the caller's coordinate.
  Real6 value;
  if (!input_real_within(value, limit.largest)) return false;
  coordinate = value;
  return true;
}

}  // namespace

std::vector<PointFileRecord> type_points(std::size_t least, std::size_t most,
                                         CoordinateLimit limit) {
  set_text_colour(Colour::Blue);
  write_text(" Input of the points (min.: ", least, ", max.: ", most, "):     ");
  write_line_in(Colour::Red, "ESC = Terminate input");
  write_line(" POINT:");
  std::vector<PointFileRecord> points;
  while (points.size() < most) {
    const std::optional<PointFileRecord> point = type_point(points.size(), limit);
    // ESC at Y also drops the X typed just before it, so no half point gets into the list.
    if (!point) break;
    points.push_back(*point);
  }
  // ESC is a regular end here and must not look like an abort to the caller. There may be fewer
  // than `least` points, which the caller has to check.
  AbortFlag = false;
  return points;
}

int list_points(std::string_view heading, std::size_t count,
                const std::function<void(std::size_t)>& write_point) {
  open_page();
  write_in(Colour::Red, heading);
  // The window starts below the heading, so the heading stays when the list scrolls.
  set_text_window(1, 2, TEXT_COLUMNS, TEXT_ROWS);
  for (std::size_t i = 0; i < count; ++i) {
    write_in(Colour::Red, point_number(i) + ':');
    write_text("  ");
    write_point(i);
    // The page stays: the edit menu may come beside it.
    if ((i + 1) % POINTS_PER_PAGE == 0) wait_for_any_key();
    // The line ends after the key, not before: on a full page this line end scrolls the first row
    // away.
    write_line();
  }
  // The row counts within the window, which starts at screen row 2, hence the + 1; it must be read
  // before the window changes. After 3 one-row points the cursor is in window row 4, screen row 5.
  const int row_below = cursor_row() + 1;
  set_full_text_window();
  goto_cell(1, row_below);
  return row_below;
}

std::optional<std::size_t> ask_point_to_change(std::size_t count) {
  return ask_point(" Number of the point, whose coordinates you want to change? ", count);
}

std::optional<std::size_t> ask_point_to_remove(std::size_t count) {
  return ask_point(" Number of the point to remove? ", count);
}

void show_old_point(const PointFileRecord& point, int decimals) {
  write_line("\n OLD: X=", fixed_text(point.x, OLD_VALUE_WIDTH, decimals),
             " Y=", fixed_text(point.y, OLD_VALUE_WIDTH, decimals));
}

bool input_new_x(Real6& x, CoordinateLimit limit) {
  return input_coordinate(" NEW: X=", x, limit);
}

bool input_new_y(Real6& y, CoordinateLimit limit) {
  return input_coordinate("      Y=", y, limit);
}

std::optional<PointFileRecord> input_new_point(CoordinateLimit limit) {
  PointFileRecord point;
  if (!input_new_x(point.x, limit) || !input_new_y(point.y, limit)) return std::nullopt;
  return point;
}

}  // namespace orvalto
