/*
 * Asks for terms, parameter values and single letters on the text screen; the parameters found in
 * accepted terms gather in a set of the kind that ask_parameter_values takes.
 */
#include "deq/dialogs/questions.h"

#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::deq {

bool ask_value_text(std::string_view prompt, std::string& text, ParameterSet& used) {
  write_text(prompt);
  if (!input_term(text)) return false;
  // Added only after the input was accepted, so one set can serve several questions in a row.
  used |= parameters_in_text(text);
  return true;
}

void ask_parameter_values(ParameterSet wanted) {
  ask_parameters(wanted, {.lead = "", .p = " p= ", .indent = 0, .q = " q= "});
}

bool ask_new_parameter_values() {
  if (!ParametersUsed) return false;
  write_line("\n Actual:    ", parameter_text("p= ", "q= ", "   "));
  return change_parameters({.lead = " New:      ", .p = " p= ", .indent = 11, .q = " q= "},
                           OnEscape::Cancel);
}

char ask_letter(std::string_view letters) {
  for (;;) {
    const char letter = upper_case_letter(read_single_key());
    if (!contains(letters, letter)) continue;
    write_text(lower_case_letter(letter));
    return letter;
  }
}

}  // namespace orvalto::deq
