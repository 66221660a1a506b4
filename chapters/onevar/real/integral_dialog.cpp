// Integrals and their applications.
#include <algorithm>
#include <cmath>
#include <utility>

#include "chapters/onevar/real/applications.h"
#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/report.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::real {
namespace {

constexpr std::string_view B_PROMPT = "                       b= ";

// The questions end above this row; the rows below it are for the results.
constexpr int LAST_NOTICE_ROW = 14;
// The number of a part is added to this row, so parts numbered below 4 stay above the verdict.
constexpr int ESTIMATES_ROW = 18;
constexpr int VERDICT_ROW = 22;
constexpr int BOUNDS_COLUMN = 2;
constexpr int VALUE_COLUMN = 18;
constexpr int MESSAGE_COLUMN = 10;

// The text is what is shown and stored, the value is what is calculated with. As input_bounds
// returns them, a does not lie above b.
struct Bounds {
  TypedPoint a;
  TypedPoint b;
};

void show_introduction(const RealFunctionState& state) {
  if (state.is_parametric) {
    goto_cell(25, 2);
    write_in(Colour::Brown, "Integration of y on x");
  }
  print_function_header(state);
  write_line(parameter_text());
  if (!state.is_parametric) {
    write_line(" 00 = ∞   (convergent improper integrals will be calculated"_cp);
    write_line("           if only the boundary points are poles)");
  }
  write_line();
}

// An infinite end is accepted only for a function of x; on a parametric curve the same text is
// evaluated like any other term. A bound may contain p or q if they are in use. Nothing is
// returned where the term has no value.
std::optional<TypedPoint> bound_of(const RealFunctionState& state, const std::string& text) {
  if (auto end = infinite_point(text); end && !state.is_parametric) return end;
  const Value value = evaluate_term(text, used_parameters().letters());
  if (!value) return std::nullopt;
  return TypedPoint{text, Real6(*value)};
}

void rewrite_line(std::string_view prompt, std::string_view text) {
  clear_to_line_end();
  write_line(prompt, text);
}

// In rising order; nothing after ESC.
std::optional<Bounds> input_bounds(const RealFunctionState& state) {
  const std::string a_prompt = " Interval " + interval_prompt(state);
  // Both bounds are asked again when either is undefined, and without a message when the two texts
  // are the same.
  for (;;) {
    std::string a_text;
    std::string b_text;
    write_text(a_prompt);
    if (!input_term(a_text)) return std::nullopt;
    write_text(B_PROMPT);
    if (!input_term(b_text)) return std::nullopt;

    auto a = bound_of(state, a_text);
    auto b = bound_of(state, b_text);
    if (!a || !b) {
      write_line(" Not defined!");
    } else if (a->text != b->text) {
      if (a->value > b->value) std::swap(a, b);
      // Both lines are written again over the typed ones, so the screen shows the order that is
      // used: 3 and then 1 appear as a= 1, b= 3.
      goto_cell(1, cursor_row() - 2);
      rewrite_line(a_prompt, a->text);
      rewrite_line(B_PROMPT, b->text);
      return Bounds{*a, *b};
    }
  }
}

// Scrolls the page until the rows for the results are free.
void make_room_for_results() {
  // With the cursor on row 17 the excess is 3. Three line feeds on the bottom row push the page up
  // by three, and the cursor goes back to row 14, just below the questions.
  const int excess = cursor_row() - LAST_NOTICE_ROW;
  if (excess <= 0) return;
  goto_cell(1, TEXT_ROWS);
  write_text(std::string(excess, '\n'));
  goto_cell(1, LAST_NOTICE_ROW);
}

// "(a, b):" and behind it the text, in its column if there is room.
void write_beside_bounds(int row, std::string_view bounds, std::string_view text) {
  goto_cell(BOUNDS_COLUMN, row);
  // Each new text for a row replaces the old one, so the row is emptied first.
  clear_to_line_end();
  if (!bounds.empty()) write_text('(', bounds, "): ");
  // Long bounds may reach past VALUE_COLUMN, and the text then follows directly behind them.
  goto_cell(std::max(cursor_column(), VALUE_COLUMN), cursor_row());
  write_text(text);
}

// Handed to integrate as its means of reporting; each part has a row of its own, which its next
// estimate overwrites.
void show_estimate(const IntegralPart& part, Extended estimate) {
  write_beside_bounds(ESTIMATES_ROW + part.number, part.bounds, real_to_fixed_text(estimate, 9, 5));
}

void show_message(std::string_view message) {
  goto_cell(MESSAGE_COLUMN, VERDICT_ROW);
  write_in(Colour::Red, message);
}

// To 4 decimals, or to as many as its error leaves; nothing when that error is larger than 4
// decimals allow and not even the first digit holds.
std::optional<Real6> rounded_to_its_digits(const Estimate& estimate) {
  constexpr Extended UNIT = 1e-4L;
  // Twice the error is the measure throughout. An error of 0.00003 gives 0.00006, which is within
  // the unit, so four decimals are kept.
  if (2 * estimate.error <= UNIT) return round_to_4_decimals(estimate.value);
  // Written as a negation so that an error that is not a number also yields nothing. A value of
  // 0.3 with an error of 0.2 fails here, since 0.4 is not below 0.3.
  if (!(2 * estimate.error < std::abs(estimate.value))) return std::nullopt;
  // The unit is the power of ten at or just above twice the error. For 12.3456 with an error of
  // 0.003, 0.006 leads to a unit of 0.01 and the result is 12.35.
  const Extended unit = std::pow(10.0L, std::ceil(std::log10(2 * estimate.error)));
  return Real6(std::round(estimate.value / unit) * unit);
}

// A measure that is absent, or has no digit that holds, leaves no line at all rather than an empty
// label.
void write_result(std::string_view label, Measure measure) {
  if (const auto shown = measure ? rounded_to_its_digits(*measure) : std::nullopt) {
    write_line(label, format_number(*shown));
  }
}

void write_centre(std::string_view label, Measure x, Measure y) {
  const auto shown_x = x ? rounded_to_its_digits(*x) : std::nullopt;
  const auto shown_y = y ? rounded_to_its_digits(*y) : std::nullopt;
  // The y of a centre is shown only behind its x; without x the whole line is left out, even if y
  // is known.
  if (shown_x) {
    write_line(label, format_number(*shown_x), shown_y ? ", y= " + format_number(*shown_y) : "");
  }
}

void write_applications(const Applications& results) {
  write_result(" Arc length= ", results.arc_length);
  write_centre(" Centre of the area:  x= ", results.area_centre_x, results.area_centre_y);
  write_result(" Volume of the revolution solid= ", results.volume);
  write_centre(" Centre of the curve: x= ", results.curve_centre_x, results.curve_centre_y);
  write_result(" Surface of the revolution solid= ", results.surface);
  if (results.incomplete) show_message("Further calculations are impossible!");
}

// False when the user broke off.
bool show_proper_integral(RealFunctionState& state, const Bounds& bounds,
                          const Integral& integral) {
  // An integral so close to 0 that not one digit of it holds is no result, and is said so.
  if (!rounded_to_its_digits({integral.value, integral.error})) {
    // Returning true here means that the dialog goes on to wait for a key, so that the message can
    // be read.
    show_message("The integral cannot be calculated!");
    return true;
  }
  // Written before the applications are calculated, so the integral can already be read while they
  // run.
  write_result(integral.is_area ? " Integral=  Area= " : " Integral= ",
               Estimate{integral.value, integral.error});
  const Applications results =
      integral_applications(state, bounds.a.value, bounds.b.value, integral);
  // Leaves before anything is stored: after ESC not even the integral that is already on the
  // screen enters the tables.
  if (results.broken_off) return false;

  write_applications(results);
  if (const auto shown = rounded_to_its_digits({integral.value, integral.error})) {
    store_integral(state.tables, {bounds.a.text, bounds.b.text, *shown});
  }
  const auto length =
      results.arc_length ? rounded_to_its_digits(*results.arc_length) : std::nullopt;
  // The arc length is stored under the same bounds as the integral, and the last argument marks it
  // as a length. A length that rounds to 0 is not stored.
  if (length && *length > 0) {
    store_integral(state.tables, {bounds.a.text, bounds.b.text, *length, true});
  }
  return true;
}

// No applications are calculated for an improper integral; its value is stored and takes the
// verdict row together with its bounds.
void show_improper_integral(RealFunctionState& state, const Bounds& bounds,
                            const Integral& integral) {
  store_integral(state.tables, {bounds.a.text, bounds.b.text, integral.rounded()});
  write_beside_bounds(VERDICT_ROW, concat(bounds.a.text, ", ", bounds.b.text),
                      "Integral= " + format_number(integral.rounded()));
}

}  // namespace

void integration_dialog(RealFunctionState& state) {
  show_introduction(state);
  const auto bounds = input_bounds(state);
  if (!bounds) return;
  make_room_for_results();
  // Kept because the estimates and results move the cursor, and the waiting notice has to be found
  // again to be erased.
  const int notice_row = cursor_row();
  write_line_in(Colour::Red, " Please wait!  (ESC = break off)");

  const Integral integral = integrate(state, bounds->a, bounds->b, show_estimate);
  // Breaking off returns at once, without waiting for a key, here as well as during the
  // applications.
  if (integral.outcome == IntegralOutcome::BrokenOff) return;
  if (integral.outcome == IntegralOutcome::Divergent) {
    show_message("The integral is divergent!");
  } else if (!integral.obtained()) {
    show_message("The integral cannot be calculated!");
  } else if (integral.improper) {
    show_improper_integral(state, *bounds, integral);
  } else if (!show_proper_integral(state, *bounds, integral)) {
    return;
  }
  goto_cell(1, notice_row);
  clear_to_line_end();
  press_any_key();
}

}  // namespace orvalto::real
