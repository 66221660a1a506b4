/*
 * Writes the points and the formulas of the curves, and answers typed x with function values.
 * Formulas go through PrintFile, which the public functions direct to a target first and close
 * afterwards, so the helpers for the single curves only write. The point list and the typed values
 * bypass PrintFile and go straight to the screen. The state is only read, and a curve that is
 * absent or cannot be written as text shows as CALCULATION_IMPOSSIBLE.
 */
#include "chapters/interp/report.h"

#include <algorithm>

#include "chapters/interp/spline_text.h"
#include "kit/dialogs/point_dialogs.h"
#include "kit/dialogs/print_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::interp {
namespace {

constexpr int Y_COLUMN = 17;
constexpr int WEIGHT_COLUMN = 26;
// x begins in column 7, after the point's number.
constexpr std::size_t LISTED_WIDTH = Y_COLUMN - 7;
// No further piece of a spline begins below this row.
constexpr int LAST_PIECE_ROW = 18;

constexpr std::string_view FORMULA_LEAD = " y= ";

// A number that has outgrown its column pushes the next one on.
void write_in_column(int column, std::string_view text) {
  // At least one space keeps two numbers apart: for column 17 a cursor at 12 gives five spaces, a
  // cursor at 20 gives one.
  write_text(std::string(std::max(column - cursor_column(), 1), ' '), text);
}

// With four decimals, or shorter where those would not leave the list room beside the menu.
std::string listed_coordinate(Extended value) {
  std::string text = fixed_text(value, 7, 4);
  // The limit is 17 - 7 = 10 characters: 12345.6789 just fits, 123456.7890 goes to format_number.
  return text.size() <= LISTED_WIDTH ? text : format_number(value);
}

void write_spline(const InterpolationResults& results, SortedPoints points) {
  PrintFile.write_line("\n Spline:\n");
  const auto pieces = results.spline ? spline_text(*results.spline, points) : std::nullopt;
  if (!pieces) return PrintFile.write_line(' ', CALCULATION_IMPOSSIBLE);
  for (const PieceText& piece : *pieces) {
    PrintFile.write_line(' ', piece.range, " :");
    PrintFile.write_line(' ', piece.formula);
    // Comparing addresses finds the last piece, which works because the loop variable is a
    // reference. After it neither a blank line nor a key press is wanted.
    if (&piece == &pieces->back()) break;
    if (!PrintFile.on_screen()) {
      PrintFile.write_line();
    } else if (cursor_row() > LAST_PIECE_ROW) {
      press_any_key();
    }
  }
}

void write_lagrange(const InterpolationResults& results) {
  PrintFile.write_line("\n Lagrange:\n");
  const auto text = results.lagrange ? lagrange_text(*results.lagrange) : std::nullopt;
  if (!text) return PrintFile.write_line(' ', CALCULATION_IMPOSSIBLE);
  PrintFile.write_line(FORMULA_LEAD, *text);
}

// One harmonic a line, each under the first.
void write_trigonometric(const InterpolationResults& results) {
  PrintFile.write_line("\n Trigonometrical interpolation:\n");
  // The conditional yields a temporary optional, which the const reference keeps alive to the end
  // of the function.
  const auto& text = results.trigonometric ? results.trigonometric->text : std::nullopt;
  if (!text) return PrintFile.write_line(' ', CALCULATION_IMPOSSIBLE);
  PrintFile.write_text(FORMULA_LEAD, text->constant);
  // Taken after the constant is written, so that its length sets the indent of every harmonic.
  const int column = PrintFile.column();
  for (const std::string& harmonic : text->harmonics) {
    PrintFile.go_to_column(column);
    PrintFile.write_line(harmonic);
  }
  // Without harmonics the line with the constant is still open and must be ended here.
  if (text->harmonics.empty()) PrintFile.write_line();
}

void ask_for_values(const InterpolationResults& results, Curve curve) {
  write_text(" Calculation of function values:      ");
  write_line_in(Colour::Red, " ESC = End");
  for (;;) {
    write_text(" x= ");
    Real6 x;
    if (!input_real(x)) return;
    // An x without a sure value gets the message, and the loop goes on to the next x.
    const std::optional<Extended> y = results.value(curve, x);
    write_line("   y= ", y ? format_number(*y) : std::string(CALCULATION_IMPOSSIBLE));
  }
}

}  // namespace

int list_interpolation_points(const InterpolationState& state) {
  const bool weighted = state.mode == Mode::Fitting;
  const std::string heading = concat("         X        Y", weighted ? "     WEIGHTS" : "");
  return list_points(heading, state.points.size(), [&](std::size_t i) {
    const DataPoint& point = state.points[i];
    write_text(listed_coordinate(point.x));
    write_in_column(Y_COLUMN, listed_coordinate(point.y));
    if (weighted) write_in_column(WEIGHT_COLUMN, fixed_text(point.weight, 4, 2));
  });
}

void print_interpolation_points(const InterpolationState& state) {
  if (!choose_print_target()) return;
  const bool weighted = state.mode == Mode::Fitting;
  PrintFile.write_line("\nDATA:\n");
  PrintFile.write_line("         X              Y", weighted ? "              WEIGHTS" : "");
  int number = 0;
  for (const DataPoint& point : state.points) {
    // The number is raised before it is written, so the points count from 1.
    PrintFile.write_text(fixed_text(++number, 3, 0), ":   ", fixed_text(point.x, 9, 6), "   ",
                         fixed_text(point.y, 9, 6));
    if (weighted) PrintFile.write_text("  ", fixed_text(point.weight, 3, 2));
    PrintFile.write_line();
  }
  PrintFile.write_line();
  PrintFile.close();
}

void show_interpolation_results(const InterpolationState& state, Curve curve) {
  if (!state.results) return;
  open_listing(Listing::Show, Paging::No);
  switch (curve) {
    case Curve::Spline: write_spline(*state.results, state.points); break;
    case Curve::Lagrange: write_lagrange(*state.results); break;
    case Curve::Trigonometric: write_trigonometric(*state.results); break;
  }
  PrintFile.write_line();
  // Closed before the questions begin, as ask_for_values writes to the screen and not through
  // PrintFile.
  PrintFile.close();
  ask_for_values(*state.results, curve);
}

void print_interpolation_results(const InterpolationState& state) {
  // The results are tested first, so without them no print target is asked for.
  if (!state.results || !choose_print_target()) return;
  write_spline(*state.results, state.points);
  // A fit has only its spline to print.
  if (state.mode == Mode::Interpolation) {
    write_lagrange(*state.results);
    write_trigonometric(*state.results);
  }
  PrintFile.write_text("\n\n");
  PrintFile.close();
}

}  // namespace orvalto::interp
