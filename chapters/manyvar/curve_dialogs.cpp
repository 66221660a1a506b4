// The menu of space curves, and its dialogs on the text screen.
#include <algorithm>
#include <array>
#include <cstdint>

#include "chapters/manyvar/dialogs.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::manyvar {
namespace {

// The values are the menu positions counted from 1, in the order of CURVE_TOOLS. A tool added here
// needs its caption at the same place there.
enum class CurveTool : std::uint8_t {
  Graphics = 1,
  ArcLength,
  Derivatives,
  Properties,
  ChangeParameter,
  New,
  Load,
  Save,
  ReadDirectory,
  Menu,
};
constexpr std::array<std::string_view, 10> CURVE_TOOLS{
    "Graphics",     "Arc length",    "Derivatives",   "Properties",     "Change parameter",
    "New function", "Load function", "Save function", "Read directory", "Menu ↑"_cp,
};

constexpr std::string_view UNALLOWED_VALUE = "  Unallowed value!             ";
constexpr int RESULT_COLUMN = 10;
constexpr int WAIT_ROW = 8;

// A complete curve may still have fewer than MAX_CURVE_ORDER derivatives, or none. is_available
// tests for that separately.
struct CurveState {
  SpaceCurve curve;
  // Texts that were left unfinished are no curve, but are offered again.
  bool complete = false;
};

// In rising order; the ends may hold p and q.
std::optional<Interval> input_curve_interval() {
  std::string a_text;
  std::string b_text;
  write_text("\n\n Interval  t ε [a,b]:  a= "_cp);
  // Giving up at either end returns nothing without a message, unlike an end that has no value.
  if (!input_term(a_text)) return std::nullopt;
  write_text("                       b= ");
  if (!input_term(b_text)) return std::nullopt;
  const std::string letters = used_parameters().letters();
  const Value a = evaluate_term(a_text, letters);
  const Value b = evaluate_term(b_text, letters);
  // The test is for the presence of a value, so 0 is a valid end. Ends typed as 3 and 1 give the
  // interval from 1 to 3.
  if (a && b) return Interval{std::min(*a, *b), std::max(*a, *b)};
  show_error_and_wait(UNALLOWED_VALUE);
  return std::nullopt;
}

void clear_from_result_column(int row) {
  goto_cell(RESULT_COLUMN, row);
  clear_to_line_end();
}

void show_arc_length(const SpaceCurve& curve, Interval interval) {
  // The wait line follows the input but stays within bounds, leaving room for the result two rows
  // below. With the cursor in row 3 it goes to row 8 and the result to row 10; at the bottom the
  // result takes the last row.
  const int wait_row = std::clamp(cursor_row(), WAIT_ROW, TEXT_ROWS - 2);
  const int result_row = wait_row + 2;
  clear_from_result_column(wait_row);
  write_in(Colour::Red, "Please wait!  ");
  write_text("(ESC = Break off)");
  // Each new estimate overwrites the one before. If the calculation converges, the last one shown
  // is left standing as the answer.
  const auto show_estimate = [result_row](Extended length) {
    clear_from_result_column(result_row);
    write_text("Arc length= ", format_number(length));
  };
  const SimpsonResult length = curve_arc_length(curve, interval.a, interval.b, show_estimate);
  clear_from_result_column(wait_row);
  // Without convergence the last estimate is wiped out, lest it be read as the arc length. The
  // cursor is then in the result row, where the error message goes. A calculation the user broke
  // off gets no message.
  if (!length.converged()) clear_from_result_column(result_row);
  if (length.outcome == SimpsonOutcome::Undefined) {
    write_in(Colour::Red, UNALLOWED_VALUE);
  } else if (!length.converged() && length.outcome != SimpsonOutcome::BrokenOff) {
    write_in(Colour::Red, "The arc length cannot be calculated!");
  }
  press_any_key();
}

void show_derivatives(const SpaceCurve& curve) {
  open_listing(Listing::Show);
  for (std::size_t k = 0; k < curve.position.texts.size(); ++k) {
    std::string name = concat(' ', VARIABLE_LETTERS[k]);
    PrintFile.write_line(name, "= ", curve.position.texts[k]);
    for (const CurveFormulas& derivative : curve.derivatives) {
      // The name gains one prime for each order, so x is followed by x', x'' and so on, as far as
      // derivatives could be formed.
      name += '\'';
      PrintFile.write_line(name, "= ", derivative.texts[k]);
    }
  }
  PrintFile.close_and_wait();
}

void write_vector(char name, const Vector& vector) {
  // An empty vector means that the point has none of this kind, and its line is left out.
  if (vector.empty()) return;
  write_line(' ', name, "= (", format_number(vector[0]), ", ", format_number(vector[1]), ", ",
             format_number(vector[2]), ')');
}

void show_curve_point(const SpaceCurve& curve, Extended t) {
  const std::optional<CurvePoint> point = curve_point_state(curve, t);
  // The singular case comes first, as such a point may lack further values and would otherwise be
  // reported as an unallowed one.
  if (point && point->singular) return write_line(" Singular point!");
  // Torsion can be expected only when all orders of derivatives exist. Then its absence makes the
  // value unallowed; with fewer derivatives its line is merely left out.
  const bool torsion_wanted = curve.derivatives.size() == MAX_CURVE_ORDER;
  if (!point || (torsion_wanted && !point->torsion)) return write_line(" Unallowed value!");

  write_line(' ', position_text(point->position));
  write_vector('T', point->tangent);
  write_vector('N', point->normal);
  write_vector('B', point->binormal);
  if (point->curvature) write_line(" Curvature= ", format_number(*point->curvature));
  if (point->torsion) write_line(" Torsion=   ", format_number(*point->torsion));
  // The binormal is perpendicular to the osculating plane, so without it there is no plane to
  // write.
  if (!point->binormal.empty()) {
    write_line(" Osculating plane:  ", plane_equation_text(point->osculating_plane()));
  }
}

void curve_properties(const SpaceCurve& curve) {
  write_line("\n Trihedral:  T: Tangential vector");
  write_line("             N: Normal vector");
  write_line("             B: Binormal vector\n");
  write_line_in(Colour::Red, " ESC = Break off");
  // The loop ends only when the input is given up. A singular or unallowed point is reported, and
  // the next t is asked for.
  for (Real6 t;;) {
    write_text("\n t= ");
    if (!input_real(t)) return;
    show_curve_point(curve, t);
  }
}

void change_curve_parameters() {
  write_text("\n Actual:  ", parameter_text("  p= ", "  q= "));
  change_parameters({.lead = "\n New value: "}, OnEscape::SkipParameter);
}

void input_curve(CurveState& state) {
  state.complete = input_space_curve(state.curve.position);
  // Finished texts count as a curve even when a derivative fails, so graphics and saving remain
  // possible. The message below is for that case alone.
  if (!state.complete || build_curve_derivatives(state.curve)) return;
  constexpr std::array<std::string_view, MAX_CURVE_ORDER> ORDERS{"", "second ", "third "};
  // The number of derivatives already formed picks the word for the first one that failed: after
  // one success it is "second ", after none the word is empty.
  write_line("\n It was impossible to calculate the ", ORDERS[state.curve.derivatives.size()],
             "derivatives!");
  press_any_key();
}

bool is_available(const CurveState& state, CurveTool tool) {
  switch (tool) {
    case CurveTool::Graphics:
    case CurveTool::Save: return state.complete;
    case CurveTool::ArcLength:
    case CurveTool::Derivatives:
    // One order of derivatives is enough to offer these three. What needs higher orders is left
    // out later, as in show_curve_point.
    case CurveTool::Properties: return state.complete && !state.curve.derivatives.empty();
    case CurveTool::ChangeParameter: return state.complete && ParametersUsed;
    default: return true;
  }
}

void run_tool(CurveState& state, CurveTool tool) {
  const SpaceCurve& curve = state.curve;
  switch (tool) {
    case CurveTool::Graphics:
      if (const auto interval = input_curve_interval()) show_curve_graphics(curve, *interval);
      return;
    case CurveTool::ArcLength:
      if (const auto interval = input_curve_interval()) show_arc_length(curve, *interval);
      return;
    case CurveTool::Derivatives: return show_derivatives(curve);
    case CurveTool::Properties: return curve_properties(curve);
    case CurveTool::ChangeParameter: return change_curve_parameters();
    case CurveTool::New: return input_curve(state);
    case CurveTool::Load:
      // Loading fills in the texts only. They have to pass through input_curve, which sets
      // `complete` and forms the derivatives.
      if (load_curve_file(state.curve.position.texts)) input_curve(state);
      return;
    case CurveTool::Save: return save_curve_file(curve.position.texts);
    case CurveTool::ReadDirectory: return list_directory();
    case CurveTool::Menu: return;
  }
}

}  // namespace

void space_curves_menu() {
  CurveState state;
  // The state is captured by reference, so the tools on offer follow the curve as it is entered,
  // loaded or left unfinished.
  const auto available = [&state](int item) {
    return is_available(state, static_cast<CurveTool>(item));
  };
  // New is only a start value that lets the loop begin; the menu replaces it before a tool is run.
  // Menu also reaches run_tool, does nothing there, and then ends the loop.
  for (CurveTool tool = CurveTool::New; tool != CurveTool::Menu;) {
    tool = static_cast<CurveTool>(
        choose_tool(CURVE_TOOLS, static_cast<int>(CurveTool::New), available));
    run_tool(state, tool);
  }
}

}  // namespace orvalto::manyvar
