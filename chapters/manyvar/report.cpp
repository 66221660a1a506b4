// The values of a search or a statement, on the screen and in print.
#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/objective.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"

namespace orvalto::manyvar {
namespace {

constexpr std::string_view OUT_OF_RANGE = "\n WARNING !!\n\n Values out of range!\n";
constexpr std::string_view UNBOUNDED = " F ==> - ∞\n"_cp;
constexpr std::string_view NO_SOLUTION = " No solution found!\n";

struct Format {
  int width;
  int decimals;

  std::string operator()(Extended value) const { return fixed_text(value, width, decimals); }
};
constexpr Format LONG_FORMAT{10, 8};
constexpr Format PRINT_FORMAT{8, 6};
constexpr Format VARIABLE_FORMAT{7, 5};
constexpr int FULL_DIGITS = 9;

// Nothing after a calculation error.
Value present_objective(const ManyVarState& state) {
  // The flag is tested first, since a search can end out of range at a point that still has a
  // value.
  return state.calculation_error ? Value() : objective_value(state, state.unknowns);
}

// The V of V*EXP(W*x) may be 1E-12 when x is a year; it must not read as 0.
std::string unknown_text(const ManyVarState& state, std::size_t k, Format format) {
  // The test depends on the decimals of the format, so the same coefficient may appear in fixed
  // form on the screen, with 8 decimals, and as a formula number in print, with 6. It goes through
  // the data points, and so applies to regressions only.
  const Extended value = state.unknowns[k];
  const bool too_coarse = state.is_regression() && rounding_spoils_fit(state, k, format.decimals);
  return too_coarse ? formula_number(value, FULL_DIGITS) : format(value);
}

std::string unknown_lines(const ManyVarState& state, Format format) {
  const std::string_view letters = unknown_letters(state);
  std::string lines;
  for (std::size_t k = 0; k < letters.size(); ++k) {
    lines += concat(' ', letters[k], "= ", unknown_text(state, k, format), '\n');
  }
  return lines;
}

struct FitLabels {
  std::string_view deviance;
  std::string_view determination;
};
constexpr FitLabels SEARCH_LABELS{" DEV=", " B=  "};
// A statement has no legend to explain them.
constexpr FitLabels STATEMENT_LABELS{" Deviance:\n DEV=", " Coefficient of determination:\n B=  "};
constexpr FitLabels PRINT_LABELS{" DEV=", " B=   "};

// The coefficient of determination compares the deviance with the spread about the mean: 1 and 20
// give 1-1/20=0.95. It needs observed values that are not all equal, and has no place beside a sum
// of absolute differences.
std::string fit_lines(const ManyVarState& state, Extended value, const FitLabels& labels) {
  if (state.measure != Measure::Deviance) return concat(" SAD=", LONG_FORMAT(value), '\n');
  const Extended determination = 1 - value / sum_of_squares_about_mean(state);
  return concat(labels.deviance, LONG_FORMAT(value), '\n', labels.determination,
                LONG_FORMAT(determination), '\n');
}

std::string minimum_lines(const ManyVarState& state, Extended value, std::string_view label,
                          Search search) {
  // The same threshold ends the search in Minimisation::step, so a function that falls this far
  // gets no number as its minimum.
  if (value < UNBOUNDED_BELOW) return std::string(UNBOUNDED);
  // While a search goes on, or after the user stopped it, unsolved equations are no result yet, so
  // the message waits for a search that is over.
  const bool unsolved =
      search == Search::Over && state.problem == Problem::Equations && !equations_are_solved(state);
  return concat(label, LONG_FORMAT(value), '\n', unsolved ? NO_SOLUTION : "");
}

// Asks for one x after another until input_real returns false. An x where the model has no value
// gives a message, and the next question follows.
void offer_model_values(const ManyVarState& state) {
  write_line("\n Calculation of function values:");
  write_line_in(Colour::Red, " ESC = End");
  for (Real6 x;;) {
    write_text(" x= ");
    if (!input_real(x)) return;
    const Value y = regression_model_value(state, state.unknowns, x);
    write_line(y ? "   y= " + format_number(*y) : " Calculation impossible!");
  }
}

}  // namespace

void show_actual_function(const ManyVarState& state) {
  const std::string text =
      concat(state.is_regression() ? "\n  Actual function:" : "\n  Function to minimize:", "\n\n  ",
             current_caption(state));
  // The caption goes into its own window at the lower right. The window at the left is opened last
  // and stays current, so that the values written next land there.
  set_text_window(36, 18, 79, 24);
  set_text_colours(Colour::Black, Colour::Brown, Clear::Yes);
  write_text(text);
  set_text_window(2, 1, 35, TEXT_ROWS);
  set_text_colours(Colour::Blue, Colour::White, Clear::Yes);
}

// Writes into the window that is current, so show_actual_function has to come first.
void show_search_state(const ManyVarState& state, Search search) {
  const Value value = present_objective(state);
  if (!value) return write_in(Colour::Red, OUT_OF_RANGE);
  if (state.is_regression()) {
    write_text('\n', unknown_lines(state, LONG_FORMAT),
               fit_lines(state, *value, state.is_linear() ? STATEMENT_LABELS : SEARCH_LABELS));
  } else {
    write_text('\n', unknown_lines(state, VARIABLE_FORMAT),
               minimum_lines(state, *value, " F= ", search));
  }
}

void show_results(const ManyVarState& state) {
  show_actual_function(state);
  show_search_state(state, Search::Over);
  // Without a value at the present coefficients the warning stands alone, and no x is asked for.
  if (state.is_regression() && present_objective(state)) offer_model_values(state);
}

// If no target is chosen, nothing is written or closed. Otherwise the file is closed in either
// case, also after the warning that takes the place of values out of range.
void print_results(const ManyVarState& state) {
  if (!choose_print_target()) return;
  PrintFile.write_line("\n RESULTS:\n\n ", current_caption(state), '\n');
  if (const Value value = present_objective(state)) {
    PrintFile.write_line(unknown_lines(state, PRINT_FORMAT));
    PrintFile.write_line(state.is_regression()
                             ? fit_lines(state, *value, PRINT_LABELS)
                             : minimum_lines(state, *value, " MIN. F= ", Search::Over));
  } else {
    PrintFile.write_line(OUT_OF_RANGE);
  }
  PrintFile.close();
}

}  // namespace orvalto::manyvar
