// Asking for p and q.
#include "complex/dialogs.h"
#include "complex/store.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"

namespace orvalto::zeta {
namespace {

constexpr std::string_view FIRST_LEAD = " Parameter: ";
constexpr std::string_view CHANGE_LEAD = " New:    ";

// A value that the parameter has already is offered, and the new one may be given in terms of it.
void ask_parameter(char letter, bool has_value) {
  const std::string offered = has_value ? format_number(FormulaVariables[letter]) : "";
  const std::string letters = has_value ? concat(letter) : "";
  for (;;) {
    write_text(lower_case_letter(letter), "= ");
    std::string text = offered;
    if (input_term(text)) {
      // The offered text has fewer digits than the value.
      if (text == offered) return;
      if (const std::optional<Extended> value = evaluate_term(text, letters)) {
        FormulaVariables[letter] = *value;
        return;
      }
    }
    write_text(std::string(FIRST_LEAD.size(), ' '));
  }
}

void ask_complex_parameters(ParameterSet used, ParameterSet given) {
  write_text(FIRST_LEAD);
  if (used.p) ask_parameter('P', given.p);
  if (used.both()) write_text(std::string(FIRST_LEAD.size(), ' '));
  if (used.q) ask_parameter('Q', given.q);
  write_line();
}

}  // namespace

void ask_used_parameters(ComplexState& state, ParameterSet used) {
  set_used_parameters(used);
  if (used.without(state.given).any()) ask_complex_parameters(used, state.given);
  state.given |= used;
  evaluate_number_texts(state);
}

void change_complex_parameters(ComplexState& state) {
  if (!ParametersUsed) return;
  write_line("\n Actual: ", parameter_text("p= ", "q= ", " "));
  change_parameters({.lead = CHANGE_LEAD, .indent = CHANGE_LEAD.size()}, OnEscape::Stop);
  // After ESC too: p may have been changed before it.
  evaluate_number_texts(state);
  if (AbortFlag) return;
  state.given |= used_parameters();
  show_complex_results(state, Listing::Show);
}

}  // namespace orvalto::zeta
