// Giving, changing, loading and saving the function.
#include <utility>

#include "chapters/onevar/function_file.h"
#include "chapters/onevar/rational/dialogs.h"
#include "chapters/onevar/rational/polynomial_input.h"
#include "engine/formula/formula.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/dialogs/parameters.h"
#include "kit/screen/keys.h"
#include "kit/screen/screen.h"

namespace orvalto::rational {
namespace {

constexpr ParameterPrompts FIRST_VALUES{
    .lead = "", .p = " Parameter p= ", .indent = 0, .q = " Parameter q= "};
constexpr ParameterPrompts NEW_VALUES{.lead = " New:     ", .indent = 10};

constexpr std::string_view TOO_LONG = " Expressions are too long!";

constexpr std::string_view INTRODUCTION =
    " The numerator and denominator polynomials (max. degree: 14) can be given as\n"
    " sums and/or products. The coefficients may be functions of a parameter p.\n"
    "\n"
    " If the denominator is absent then all roots and the decomposition\n"
    " of the numerator polynomial will be given.\n";

// Leaves the screen below it as an empty page.
void show_introduction() {
  set_text_colour(Colour::White);
  set_text_background(Colour::Blue);
  clear_window();
  write_at(28, 2, "RATIONAL FUNCTIONS");
  write_line("\n\n", INTRODUCTION);

  // The white page starts at the row the cursor has reached, so the introduction may grow or
  // shrink without a row number to adapt.
  const int first_row = cursor_row();
  set_text_colour(Colour::Blue);
  set_text_background(Colour::White);
  for (int row = first_row; row <= TEXT_ROWS; ++row) {
    goto_cell(1, row);
    clear_to_line_end();
  }
  goto_cell(1, first_row + 1);
}

// None in a text that does not compile.
ParameterSet parameters_of(std::string_view text) {
  CompiledFormula compiled;
  compile_formula(RATIONAL_LETTERS, text, compiled);
  return parameters_in_compiled(compiled);
}

// Asks only for parameters not in use yet: with p*x over x+p*q, the numerator asks for p and the
// denominator only for q.
void ask_rational_parameters(std::string_view text) {
  const ParameterSet added = parameters_of(text).without(used_parameters());
  set_used_parameters(used_parameters() | added);
  ask_parameters(added, FIRST_VALUES);
}

// Writes the reason when it is refused.
bool check_side(std::string_view text, Side side) {
  const std::string error = read_polynomial(text, side).error;
  if (!error.empty()) write_line(error);
  return error.empty();
}

// Coefficients may depend on p and q, so both sides must be read again after a change of values.
// The first refusal ends the check, and only its reason is written.
bool check_both_sides(const TypedFunction& typed) {
  return check_side(typed.numerator, Side::Numerator) &&
         (typed.numerator_alone() || check_side(typed.denominator, Side::Denominator));
}

// Until the text is accepted or empty.
void edit_side(std::string& text, Side side) {
  do {
    write_text(' ');
    edit_formula_line(text);
    // A text of blanks becomes empty, because the caller and numerator_alone() test with empty():
    // no numerator ends the input, no denominator means a numerator alone.
    if (trimmed(text).empty()) return text.clear();
    // This comes before the check, since the coefficients that are checked may need the values.
    ask_rational_parameters(text);
  } while (!check_side(text, side));
  // Only an accepted text gets here, which tidying requires.
  tidy_expression_text(text);
}

// Leaves state.function empty after any failure, so old results never stand beside new values.
// Only TooManyDigits gets a message here; the other failures end silently, among them ESC.
void calculate(RationalFunctionState& state) {
  auto outcome = calculate_rational_function(state.typed);
  state.function.reset();
  if (auto* function = std::get_if<RationalFunction>(&outcome)) {
    state.function = std::move(*function);
  } else if (std::get<CalculationFailure>(outcome) == CalculationFailure::TooManyDigits) {
    show_error_and_wait(TOO_LONG);
  }
}

void calculate_and_show(RationalFunctionState& state) {
  calculate(state);
  if (state.function) show_rational_results(state.typed, *state.function, Listing::Show);
}

}  // namespace

void input_rational_function(RationalFunctionState& state) {
  TypedFunction& typed = state.typed;
  // Every early return below must leave no function, because the texts are about to change.
  state.function.reset();
  // With no parameter in use, each one found in the texts is asked for, even if it has a value
  // from an earlier function.
  set_used_parameters({});
  show_introduction();
  write_line(" Numerator:\n");
  edit_side(typed.numerator, Side::Numerator);
  if (typed.numerator.empty()) return;
  write_line("\n Denominator:\n");
  edit_side(typed.denominator, Side::Denominator);
  // A refused text may have asked for a parameter that its correction no longer has.
  set_used_parameters(parameters_of(typed.numerator) | parameters_of(typed.denominator));

  write_line("\n Please wait (or ESC)");
  // Both sides are tidied by now, so the length counts what would be saved. When it is too long,
  // the typed texts stay and there are no results.
  if (!fits_function_text(typed)) return show_error_and_wait(TOO_LONG);
  calculate_and_show(state);
}

void change_parameter_dialog(RationalFunctionState& state) {
  if (!ParametersUsed) return;
  write_line("\n Actual: \n", parameter_text("p= ", "q= ", " "));
  // Taken once before the loop, so that ESC after several refused attempts still brings back the
  // values the present results belong to.
  const ParameterValues old_values = parameter_values();
  for (;;) {
    const bool changed = change_parameters(NEW_VALUES, OnEscape::Stop);
    const bool broken_off = AbortFlag;
    // Three ways on: accepted values are calculated, and shown unless ESC was pressed; ESC without
    // accepted values restores the old ones; anything else asks again.
    if (changed && check_both_sides(state.typed)) {
      // A p given before the ESC stays, so the results must follow it.
      return broken_off ? calculate(state) : calculate_and_show(state);
    }
    if (broken_off) return set_parameter_values(old_values);
  }
}

void load_rational_function(RationalFunctionState& state) {
  write_line("\n You can use here rational functions only!");
  press_any_key();
  const auto bytes = load_file_dialog(FUNCTION_FILE_EXTENSION);
  if (!bytes) return;
  open_page();
  const TypedFunction before = state.typed;
  // The loaded texts are only the starting point of the usual input, where the user can edit them
  // and gives the parameters.
  if (decode_rational_function(*bytes, state.typed)) return input_rational_function(state);
  // A failed load may already have replaced the texts, and then the results no longer belong to
  // them. If the texts are the same, the results stay.
  if (state.typed != before) state.function.reset();
  show_error_and_wait(" Wrong format of file!");
}

void save_rational_function(const TypedFunction& typed) {
  save_file_dialog(FUNCTION_FILE_EXTENSION, encode_rational_function_file(function_text(typed)));
}

}  // namespace orvalto::rational
