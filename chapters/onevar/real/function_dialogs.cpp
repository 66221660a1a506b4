// Giving, changing, loading and saving the function.
#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/function.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/file_dialogs.h"
#include "kit/screen/screen.h"

namespace orvalto::real {
namespace {

// The indent equals the width of the lead after its line break: " New value: " has 12 characters.
// Change both together.
constexpr ParameterPrompts FIRST_VALUES{.lead = "\n Parameter specialization: ", .indent = 27};
constexpr ParameterPrompts NEW_VALUES{.lead = "\n New value: ", .indent = 12};
constexpr ParameterPrompts ADDED_BY_Y1{.lead = "", .p = "\n p= ", .indent = 0, .q = "\n q= "};

// False when the user leaves it empty.
bool edit_text(std::string_view prompt, std::string& text) {
  write_text(prompt);
  edit_formula_line(text);
  return !text.empty();
}

void show_introduction() {
  clear_window();
  show_formula_help();
  write_line("\n You can give            y as a function of x");
  write_line(" or (parametric form)    y and x as functions of t.");
  write_line(" You can use two additional parameters p,q and an own auxiliary function y1 !");
  write_line_in(Colour::Red, "\n Your function: ");
}

// After an error the text stays as typed and is offered again for correction.
bool input_y(RealFunctionState& state) {
  for (;;) {
    if (!edit_text(" y= ", state.y_text)) return false;
    if (mentions_y1(state.y_text) && !edit_text(" y1= ", state.y1_text)) return false;
    if (compile_y(state)) return true;
    write_line(FormulaErrorText);
  }
}

bool input_x(RealFunctionState& state) {
  for (;;) {
    if (!edit_text(" x= ", state.x_text)) return false;
    // When y mentions y1 as well, input_y has already asked for it.
    const bool needs_y1 = mentions_y1(state.x_text) && !mentions_y1(state.y_text);
    if (needs_y1 && !edit_text(" y1= ", state.y1_text)) return false;
    if (compile_x(state)) return true;
    write_line(FormulaErrorText);
  }
}

}  // namespace

void input_function(RealFunctionState& state) {
  // Invalid from the start, so that leaving early keeps it so; complete_function lifts this at the
  // end.
  state.function_invalid = true;
  show_introduction();
  // input_y decides is_parametric, so it must come first.
  if (!input_y(state) || (state.is_parametric && !input_x(state))) return;
  detect_parameters(state);
  input_parameter_values();
  complete_function(state);
}

void input_parameter_values() {
  ask_parameters(used_parameters(), FIRST_VALUES);
}

void change_parameter_dialog(RealFunctionState& state) {
  if (!ParametersUsed) return;
  // The series go before the question, even if no new value follows; the tables go after a change.
  state.drop_series();
  if (!change_parameters(NEW_VALUES, OnEscape::SkipParameter)) return;
  state.tables = {};
  respecialise_function(state);
}

void auxiliary_function_dialog(RealFunctionState& state) {
  if (state.y1_text.empty()) return;
  for (;;) {
    // The result is ignored on purpose of the loop: an empty text does not leave it, a text that
    // compiles does.
    edit_text(concat(" y1(", state.variable_letter(), ")= "), state.y1_text);
    if (compile_with_new_y1(state)) break;
    write_line(FormulaErrorText);
  }
  // Must be taken before detect_parameters replaces the set. If y used p and the new y1 brings in
  // q, just q is asked for and p keeps its value.
  const ParameterSet known = used_parameters();
  detect_parameters(state);
  ask_parameters(used_parameters().without(known), ADDED_BY_Y1);
  complete_function(state);
}

void load_fkt_file(RealFunctionState& state) {
  const auto bytes = load_file_dialog(FUNCTION_FILE_EXTENSION);
  if (!bytes) return;
  open_page();
  // Takes the texts alone out of the state. Decoding writes straight into the state, so the
  // comparison comes before the file's wholeness is looked at.
  const FunctionTexts before = state;
  const bool whole = decode_function_file(*bytes, state);
  // What has been compiled no longer belongs to the texts.
  if (before != state) state.function_invalid = true;

  if (!whole) {
    show_error_and_wait(" Wrong file format!");
  } else if (state.y_text.empty()) {
    // Without a y the file is treated as one of inequalities.
    inequalities_dialog(state);
  } else {
    // The loaded texts appear as the present ones, to be confirmed or edited, and are compiled on
    // the way.
    input_function(state);
  }
}

void save_fkt_file(const RealFunctionState& state) {
  save_file_dialog(FUNCTION_FILE_EXTENSION, encode_function_file(state));
}

}  // namespace orvalto::real
