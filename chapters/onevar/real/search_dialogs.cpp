// Roots, extrema and inflection points.
#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/searches.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::real {
namespace {

constexpr int RESULT_COLUMN = 10;
constexpr int ITERATE_ROW = 10;
constexpr int RESULT_ROW = 15;

// How the result of one kind of search is told.
struct Wording {
  std::string_view found;
  // Stays empty for roots, because the root searches do not return NotOfThatKind.
  std::string_view not_of_that_kind = {};
  // Read only for curves, where the search runs in t and x may be undefined at the t that was
  // found.
  std::string_view no_x = "x is not defined!";
};

void write_title(int column, int row, std::string_view title) {
  goto_cell(column, row);
  write_line_in(Colour::Brown, title);
}

// Called before conclude whatever the outcome, so a failed search also shows where it stopped.
void show_iterate(Real6 iterate) {
  write_at(RESULT_COLUMN, ITERATE_ROW, real_to_fixed_text(iterate, 9, 5));
}

void store_and_write_point(RealFunctionState& state, const SearchResult& result,
                           const Wording& wording) {
  const FoundPoint point = found_point(state, result);
  // The tables are ordered by x, so a point of a curve without an x is told to the user but not
  // stored.
  if (point.x) store_point(state.tables, {result.kind, *point.x, point.y});

  write_text(wording.found, "   ", state.variable_letter(), '=', format_number(point.at), "   ");
  if (state.is_parametric) {
    write_text(point.x ? "x=" + format_number(*point.x) : std::string(wording.no_x));
  }
  if (result.kind != PointKind::Root) write_text("   y=", format_number(point.y));
}

// Tells the outcome in the result row and waits for a key. Only Found changes the tables; the
// other outcomes just give a message in red.
void conclude(RealFunctionState& state, const SearchResult& result, const Wording& wording) {
  goto_cell(RESULT_COLUMN, RESULT_ROW);
  clear_to_line_end();
  switch (result.outcome) {
    case SearchOutcome::Found: store_and_write_point(state, result, wording); break;
    case SearchOutcome::NotOfThatKind: write_in(Colour::Red, wording.not_of_that_kind); break;
    case SearchOutcome::Divergent: write_in(Colour::Red, "DIVERGENCY !!!"); break;
    case SearchOutcome::LeftDomain:
      write_in(Colour::Red, "Domain of definition was leaved !!");
      break;
  }
  press_any_key();
}

// When this returns false there is no start value to use, and the caller must leave.
bool input_start_value(const RealFunctionState& state, Real6& start) {
  write_text("\n Start value ", state.variable_letter(), "= ");
  return input_real(start);
}

bool same_sign_at_ends(const RealFunction& y, Interval interval) {
  // An undefined end counts as 0, so the product is 0 and the interval passes; bracket_root then
  // reports that the domain was left. An end that is itself a root passes in the same way. Values
  // of 2 and 3 give 6 and are refused.
  return y(interval.a).value_or(0) * y(interval.b).value_or(0) > 0;
}

// False when the user would rather return to the menu.
bool input_another_interval(const RealFunctionState& state, Interval& interval) {
  write_line("\n Give another interval, because y(a)*y(b) > 0 !\n");
  write_line(" Return to menu  0");
  write_line(" New interval    1");
  // Only 0 and 1 end the wait; other keys, ESC included, are ignored.
  char key = Key::None;
  while (key != '0' && key != '1') key = read_key_code();
  if (key == '0') return false;

  clear_window();
  write_text("\n Start interval ", interval_prompt(state));
  // The old interval is overwritten end by end, so after false it may be half new and must not be
  // searched.
  if (!input_real(interval.a)) return false;
  write_text("                             b= ");
  return input_real(interval.b);
}

}  // namespace

void roots_dialog(RealFunctionState& state) {
  write_title(30, 2, "ROOTS");
  write_title(18, 3, "Newton method or regula falsi");
  write_text("\n Start value or start interval:\n", interval_prompt(state));
  Interval interval;
  if (!input_real(interval.a)) return;
  write_text(" ESC or:\n b= ");
  // ESC at b is a choice and not a way out: a alone becomes the start value of Newton's method,
  // which needs no change of sign. ESC at a leaves the dialog.
  if (!input_real(interval.b)) {
    const SearchResult result = newton_root(state.y(), interval.a);
    show_iterate(result.at);
    conclude(state, result, {.found = "NULLSTELLE:", .no_x = "x nicht definiert!"});
    return;
  }
  // Asked again after each new interval, since that may have equal signs too, and bracket_root
  // must not be given such a pair.
  while (same_sign_at_ends(state.y(), interval)) {
    if (!input_another_interval(state, interval)) return;
  }
  conclude(state, bracket_root(state.y(), interval.a, interval.b), {"ROOT:"});
}

void find_extremum(RealFunctionState& state) {
  write_title(25, 2, "CALCULATION OF EXTREMA");
  Real6 start;
  if (!input_start_value(state, start)) return;
  const SearchResult result = search_extremum(state, start);
  show_iterate(result.at);
  // A failed search does not set the kind, and the maximum's wording is then picked. That has no
  // effect, because conclude uses this text only for Found.
  const bool minimum = result.kind == PointKind::Minimum;
  conclude(state, result, {minimum ? "LOCAL MINIMUM:" : "LOCAL MAXIMUM:", "NO EXTREMUM FOUND !!!"});
}

void find_inflection_point(RealFunctionState& state) {
  write_title(20, 2, "CALCULATION OF INFLECTION POINTS");
  // The search needs the second derivatives, so this must be settled before a start value is asked
  // for. The key press keeps the message in view.
  if (!state.has_second_derivatives) {
    write_line("\n No success!");
    press_any_key();
    return;
  }
  Real6 start;
  if (!input_start_value(state, start)) return;
  const SearchResult result = search_inflection_point(state, start);
  show_iterate(result.at);
  // No heading goes before a point that was found; the line starts with its letter and value.
  conclude(state, result, {"", "NO INFLECTION POINT FOUND !!!"});
}

}  // namespace orvalto::real
