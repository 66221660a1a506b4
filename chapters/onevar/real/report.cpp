/*
 * Writes the chapter's listings to PrintFile: the function, its derivatives, and the tables of
 * points and integrals. The first four derivatives come from write_first_derivatives, which hands
 * the fourth on only if higher ones are worth listing. The higher ones are then derived one from
 * another, on the screen after a key press and in print without a pause. The state is only read;
 * repeated differentiation works on copies of its second derivatives. A listing must be opened
 * before anything is written and closed at the end.
 */
#include "chapters/onevar/real/report.h"

#include <span>
#include <string_view>

#include "kit/dialogs/parameters.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::real {
namespace {

// Up to this order a derivative is marked with apostrophes, beyond it with its number.
constexpr int LAST_PRIMED_ORDER = 4;
constexpr int LAST_ORDER = 12;
constexpr int SECOND_VALUE_COLUMN = 27;
// The compiled form of a derivative that is 0 throughout; every further one would be 0 as well.
constexpr std::string_view COMPILED_ZERO = "0,";

void write_derivative(char name, int order, const Derivative& derivative,
                      std::string_view by = "") {
  // The order is told by as many apostrophes: order 2 of y gives " y''= ", and order 1 with by =
  // "(p)" gives " y'(p)= ".
  PrintFile.write_line(' ', name, std::string(order, '\''), by, "= ",
                       derivative.exists() ? derivative.text : "  No success!");
}

void write_parameter_derivatives(char name, const Derivative& by_p, const Derivative& by_q) {
  if (ParameterPUsed) write_derivative(name, 1, by_p, "(p)");
  if (ParameterQUsed) write_derivative(name, 1, by_q, "(q)");
  PrintFile.write_line();
}

// Replaces the derivative by the next one.
bool differentiate_again(const RealFunctionState& state, Derivative& derivative) {
  // The same field is source and target, so the previous order is gone afterwards. Callers that
  // still need it must pass a copy.
  derivative.text =
      differentiate_formula(state.compiled_letter(), derivative.compiled, derivative.compiled);
  return derivative.exists();
}

// Returns the fourth derivative of y(x), when there are more worth listing.
std::optional<Derivative> write_first_derivatives(const RealFunctionState& state) {
  const bool curve = state.is_parametric;
  if (ParametersUsed) {
    write_parameter_derivatives('y', state.dy_dp, state.dy_dq);
    if (curve) write_parameter_derivatives('x', state.dx_dp, state.dx_dq);
  }
  // The letter is named only where it could be in doubt: beside derivatives by a parameter, or for
  // a curve.
  if (ParametersUsed || curve) {
    PrintFile.write_line_in(Colour::Brown, " Differentiation with respect to ",
                            state.variable_letter(), ':');
  }
  write_derivative('y', 1, state.dy);
  if (curve) write_derivative('x', 1, state.dx);
  if (!state.has_second_derivatives) return std::nullopt;

  Derivative y = state.ddy;
  Derivative x = state.ddx;
  for (int order = 2; order <= LAST_PRIMED_ORDER; ++order) {
    // Order 2 is already in the state, so differentiation starts with order 3. The first failure
    // ends the list, and what was written before it stays.
    if (order > 2 && !differentiate_again(state, y)) return std::nullopt;
    PrintFile.write_line();
    write_derivative('y', order, y);
    if (!curve) continue;
    if (order > 2 && !differentiate_again(state, x)) return std::nullopt;
    write_derivative('x', order, x);
  }
  // A curve ends at order 4. So does a function whose fourth derivative is 0, such as x^3.
  if (curve || y.compiled == COMPILED_ZERO) return std::nullopt;
  return y;
}

// The screen has one page for the higher derivatives. Each takes an empty row and one for its
// order.
bool fits_on_page(std::string_view line) {
  // The division gives the rows the text fills completely, and 1 is added for the rest. With 80
  // columns a text of 100 characters needs 2 + 1 + 1 = 4 rows. One of exactly 80 is counted as two
  // rows.
  const int rows = 2 + static_cast<int>(line.size()) / TEXT_COLUMNS + 1;
  return !PrintFile.on_screen() || cursor_row() + rows <= TEXT_ROWS;
}

// y must be the derivative of order LAST_PRIMED_ORDER; it is a copy that each pass replaces by the
// next order.
void write_higher_derivatives(const RealFunctionState& state, Derivative y) {
  for (int order = LAST_PRIMED_ORDER + 1; order <= LAST_ORDER; ++order) {
    // The test for 0 comes before differentiating, so the first derivative that is 0 is still
    // listed. For x^4 the fifth is written as 0 and the list ends there.
    if (y.compiled == COMPILED_ZERO || !differentiate_again(state, y)) return;
    // An order of two digits makes the row above one character longer; the extra space keeps the
    // equals sign just behind its bracket.
    const std::string line = concat(" y   ", order > 9 ? " " : "", "= ", y.text);
    if (!fits_on_page(line)) return;
    PrintFile.write_line("\n  (", order, ")\n", line);
  }
}

// A key leads on to the higher derivatives, ESC does not.
bool wants_more_derivatives() {
  set_text_colour(Colour::Red, Blink::Yes);
  write_at(2, TEXT_ROWS, "ESC");
  press_any_key();
  return LastKey != Key::Escape;
}

void print_derivatives(const RealFunctionState& state) {
  const auto fourth = write_first_derivatives(state);
  PrintFile.write_line();
  if (fourth) write_higher_derivatives(state, *fourth);
  PrintFile.write_line();
}

void write_points(std::string_view title, char letter, std::span<const TablePoint> points) {
  if (points.empty()) return;
  PrintFile.write_line('\n', title);
  int number = 0;
  for (const TablePoint& point : points) {
    PrintFile.write_text("   ", letter, '(', ++number, ")=", format_number(point.x));
    // For a root y is 0 by definition and is left out. An inflection point shows y but neither min
    // nor max.
    if (point.kind != PointKind::Root) {
      PrintFile.write_text("     ");
      PrintFile.go_to_column(SECOND_VALUE_COLUMN);
      PrintFile.write_text("y=", format_number(point.y));
    }
    if (point.kind == PointKind::Minimum) PrintFile.write_text(" min");
    if (point.kind == PointKind::Maximum) PrintFile.write_text(" max");
    PrintFile.write_line();
  }
}

void write_integrals(std::span<const TableIntegral> integrals) {
  if (integrals.empty()) return;
  PrintFile.write_line("\n INTEGRALS:");
  int number = 0;
  for (const TableIntegral& integral : integrals) {
    PrintFile.write_text("   (", integral.lower_text, ", ", integral.upper_text, "):     ");
    PrintFile.go_to_column(SECOND_VALUE_COLUMN);
    // Arc lengths share the numbering with the other integrals, in the order of calculation.
    PrintFile.write_line("S(", ++number, ")=", format_number(integral.value),
                         integral.is_arc_length ? "  (arc length)" : "");
  }
}

}  // namespace

std::string function_lines(const RealFunctionState& state) {
  std::string lines = concat(" y= ", state.y_text, '\n');
  if (state.is_parametric) lines += concat(" x= ", state.x_text, '\n');
  if (state.uses_y1()) lines += concat(" y1= ", state.y1_text, '\n');
  return lines;
}

void print_function_header(const RealFunctionState& state) {
  // The lines already end with a line break, so the one from write_line makes the empty line below
  // them.
  PrintFile.write_line_in(Colour::Red, '\n', function_lines(state));
}

void show_derivatives(const RealFunctionState& state) {
  open_listing(Listing::Show);
  PrintFile.write_line();
  print_function_header(state);
  const auto fourth = write_first_derivatives(state);
  if (!fourth) {
    PrintFile.close_and_wait();
    return;
  }
  if (wants_more_derivatives()) {
    write_higher_derivatives(state, *fourth);
    press_any_key();
  }
  // Both ways to this point have just waited for a key, so the listing closes without waiting
  // again.
  PrintFile.close();
}

void show_results(const RealFunctionState& state, Listing listing) {
  // Tested before the listing is opened, so that nothing appears on the screen. In print the
  // function and its derivatives are worth a listing even without results.
  if (listing == Listing::Show && !state.tables.has_results()) return;
  if (!open_listing(listing)) return;
  PrintFile.write_line();
  print_function_header(state);
  if (listing == Listing::Print) print_derivatives(state);
  PrintFile.write_text(parameter_lines());
  write_points(" ROOTS (x-values):", 'N', state.tables.roots);
  write_points(" EXTREMA (x-values):", 'E', state.tables.extrema);
  write_points(" INFLECTION POINTS (x-values):", 'W', state.tables.inflection_points);
  write_integrals(state.tables.integrals);
  if (listing == Listing::Print) PrintFile.write_line();
  PrintFile.close_and_wait();
}

}  // namespace orvalto::real
