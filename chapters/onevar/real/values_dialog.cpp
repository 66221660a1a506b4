// Function values and limits, and saving the values as a point file.
#include <cmath>
#include <vector>

#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/report.h"
#include "chapters/onevar/real/values.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/point_file.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::real {
namespace {

using SavedPairs = std::vector<PointFileRecord>;

// The typed points and those from the tables share this limit, as both pass through save_pair.
constexpr std::size_t MAX_SAVED_PAIRS = 80;
constexpr Extended LARGEST_SHOWN_VALUE = 1.9e36L;
constexpr Extended LARGEST_SAVED_X = 1e36L;

void show_introduction(const RealFunctionState& state) {
  set_text_colour(Colour::Brown);
  write_at(23, 2, "FUNCTION VALUES AND LIMITS");
  write_at(32, 3, "Datafiles");
  set_text_colour(Colour::Blue);
  print_function_header(state);
  if (ParametersUsed) write_line(" Parameter:", parameter_text());
  write_line(" You can save up to ", MAX_SAVED_PAIRS, " function values.");
  write_text(" Please give the value or an expression for ", state.variable_letter(), " !     ");
  write_line_in(Colour::Red, " 00 = ∞     ESC = End"_cp);
}

// Nothing after ESC.
std::optional<TypedPoint> input_point(const RealFunctionState& state) {
  // The point may be an expression in these letters, so both the compilation and the evaluation
  // below need them.
  const std::string letters = used_parameters().letters();
  for (;;) {
    write_text(' ', state.variable_letter(), "= ");
    std::string text;
    if (!input_term(text)) return std::nullopt;
    // The ends of the axis are recognised before the text is compiled, so "00" is never read as
    // the number 0.
    if (auto end = infinite_point(text)) return end;
    // A text that does not compile is asked for again; only one that compiles but has no value
    // gets the message below.
    if (CompiledFormula compiled; compile_formula(letters, text, compiled)) continue;
    if (const Value value = evaluate_term(text, letters)) {
      // From here on the point is the rounded number. The flag keeps what the rounding did: 0.5 is
      // held exactly, 0.1 is not.
      const Real6 stored(*value);
      return TypedPoint{text, stored, is_rounded(text, stored)};
    }
    write_line(" Not defined!");
  }
}

// Only a limit stands for infinity: a value of 2E36, beyond what stands for it, is still a value.
std::string value_text(Extended value, bool is_limit) {
  if (!is_limit || std::abs(value) <= LARGEST_SHOWN_VALUE) return format_number(value);
  return value < 0 ? "-∞"_cp : "∞"_cp;
}

std::string coordinate_text(char name, const CoordinateValue& coordinate, Side side) {
  const Value value = coordinate.from(side);
  if (!value) return concat("  ", name, ": ??");
  return concat("  ", name, coordinate.is_limit ? " ==> " : "= ",
                value_text(*value, coordinate.is_limit));
}

// The x part appears only for a curve; for y(x) the point itself, printed in front, already tells
// x.
std::string coordinates_text(const RealFunctionState& state, const PointValues& values, Side side) {
  return (state.is_parametric ? coordinate_text('x', values.x, side) : "") +
         coordinate_text('y', values.y, side);
}

// One line, or one for each side; without the last line end.
std::string result_text(const RealFunctionState& state, const TypedPoint& point,
                        const PointValues& values) {
  const std::string variable = concat(' ', state.variable_letter());
  // For y(x) this is false, because x is then a plain value and not a limit.
  const bool x_unknown = values.x.is_limit && !values.x.found();
  if (!std::isinf(point.value) && !values.y.found() && (x_unknown || !values.x.is_limit)) {
    return concat(variable, "= ", point.text, ':', x_unknown ? "  x: ??" : "", "  y: ??");
  }
  if (values.sides_agree) {
    const bool approached = values.x.is_limit || values.y.is_limit;
    return concat(variable, approached ? " ==> " : "= ", point.text, ':',
                  coordinates_text(state, values, Side::Left));
  }
  // The marks -0 and +0 follow the point, as in "x ==> 2 -0:" and "x ==> 2 +0:". For the text "0"
  // the number is left out, which gives "x ==> -0:" instead of "x ==> 0 -0:".
  const std::string lead = concat(variable, " ==>", point.text == "0" ? "" : " " + point.text);
  return concat(lead, " -0:", coordinates_text(state, values, Side::Left), '\n', lead,
                " +0:", coordinates_text(state, values, Side::Right));
}

// Only a finite point with one known value for each coordinate makes a pair. A limit will do when
// both sides agree, so sin(x)/x at 0 can be saved as (0, 1), while a jump cannot.
std::optional<PointFileRecord> pair_to_save(const TypedPoint& point, const PointValues& values) {
  const Value x = values.x.left;
  const Value y = values.y.left;
  if (!values.sides_agree || std::isinf(point.value) || !x || !y) return std::nullopt;
  if (std::abs(*x) >= LARGEST_SAVED_X || std::abs(*y) >= LARGEST_SHOWN_VALUE) return std::nullopt;
  return PointFileRecord{*x, *y};
}

// Any key but Y is a no.
bool confirmed(std::string_view question) {
  write_text(question, " (y/n)?");
  const bool yes = read_yes();
  write_line();
  return yes;
}

// A full list ignores further pairs. As the typed points are added first, they take precedence
// over those of the tables.
void save_pair(SavedPairs& pairs, PointFileRecord pair) {
  if (pairs.size() < MAX_SAVED_PAIRS) pairs.push_back(pair);
}

// The list is a copy, and a no empties it. The next question is worded by whether anything is left
// in it, and with nothing left at the end no file is offered.
void export_saved_pairs(SavedPairs pairs, const PointTables& tables) {
  if (!pairs.empty() && !confirmed(" Save the saved data as a data file")) pairs.clear();
  const std::string_view question =
      pairs.empty() ? " Save the calculated roots/extrema/inflection points as a data file"
                    : " Include the calculated roots/extrema/inflection points";
  if (tables.has_points() && confirmed(question)) {
    // The order matters when room is short: with 75 pairs saved, only the first five points get
    // in, roots before extrema and inflection points.
    for (const auto* table : {&tables.roots, &tables.extrema, &tables.inflection_points}) {
      for (const TablePoint& point : *table) save_pair(pairs, {point.x, point.y});
    }
  }
  if (!pairs.empty()) save_points_dialog(pairs);
}

}  // namespace

void values_and_limits_dialog(const RealFunctionState& state) {
  show_introduction(state);
  SavedPairs pairs;
  while (const auto point = input_point(state)) {
    // A point that was rounded on storing is passed on as such, so that the value at its stored
    // neighbour is not simply taken for the value at the number typed.
    const PointValues values = values_at(
        state, point->value, point->rounded ? PointReading::Rounded : PointReading::Exact);
    // The result takes the place of the question.
    goto_cell(1, cursor_row() - 1);
    // Without this, a result shorter than the typed line would leave the end of that line
    // standing.
    clear_to_line_end();
    write_text(result_text(state, *point, values));

    const auto pair = pair_to_save(*point, values);
    // The result was written without a line end, so that the question can follow on its last line.
    // Where no question is asked, the line is ended here; otherwise confirmed does it.
    if (!pair) {
      write_line();
    } else if (confirmed("    Save x,y")) {
      save_pair(pairs, *pair);
    }
  }
  export_saved_pairs(pairs, state.tables);
}

}  // namespace orvalto::real
