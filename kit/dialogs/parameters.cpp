/*
 * Keeps track of which of p and q a problem uses, and asks for, shows and restores their values.
 * The values live in FormulaVariables under 'P' and 'Q', the use in three flags that
 * set_used_parameters writes together. Both asking functions go through ask_parameter, p before q,
 * and each accepted value is stored before the next question.
 */
#include "kit/dialogs/parameters.h"

#include "engine/formula/formula.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"
#include "platform/console.h"

namespace orvalto {
namespace {

// A letter counts when neither neighbour is a letter, in either case: "2p+1" contains P, because a
// digit does not bind it.
bool stands_alone_in(std::string_view text, char capital) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool after_letter = i > 0 && is_letter(text[i - 1]);
    const bool before_letter = i + 1 < text.size() && is_letter(text[i + 1]);
    if (upper_case_letter(text[i]) == capital && !after_letter && !before_letter) return true;
  }
  return false;
}

enum class InTermsOf : bool { Constants, Parameters };

// The parameter changes only when a value is given: a broken-off input would make it 0.
bool ask_parameter(char letter, ParameterSet asked, const ParameterPrompts& prompts,
                   InTermsOf terms) {
  // After a question for p, the one for q starts a line of its own and needs the indent; alone it
  // follows the lead. The default indent of 12 is the width of " Parameter: ".
  if (letter == 'Q' && asked.p) write_text(std::string(prompts.indent, ' '));
  write_text(letter == 'P' ? prompts.p : prompts.q);
  Real6 value;
  const bool given =
      terms == InTermsOf::Constants ? input_real(value) : input_real_with_parameters(value);
  if (given) FormulaVariables[letter] = value;
  return given;
}

}  // namespace

std::string ParameterSet::letters() const {
  return concat(p ? "P" : "", q ? "Q" : "");
}

ParameterSet used_parameters() {
  return {ParameterPUsed, ParameterQUsed};
}

void set_used_parameters(ParameterSet used) {
  ParameterPUsed = used.p;
  ParameterQUsed = used.q;
  ParametersUsed = used.any();
}

ParameterSet parameters_in_text(std::string_view text) {
  return {stands_alone_in(text, 'P'), stands_alone_in(text, 'Q')};
}

ParameterSet parameters_in_compiled(std::string_view compiled) {
  // Here a capital P or Q counts wherever it stands; its neighbours are not looked at as in
  // parameters_in_text.
  return {contains(compiled, 'P'), contains(compiled, 'Q')};
}

ParameterValues parameter_values() {
  return {FormulaVariables['P'], FormulaVariables['Q']};
}

void set_parameter_values(ParameterValues values) {
  FormulaVariables['P'] = values.p;
  FormulaVariables['Q'] = values.q;
}

std::string parameter_text(std::string_view p_label, std::string_view q_label,
                           std::string_view after_each) {
  std::string text;
  if (ParameterPUsed) text += concat(p_label, format_number(FormulaVariables['P']), after_each);
  if (ParameterQUsed) text += concat(q_label, format_number(FormulaVariables['Q']), after_each);
  return text;
}

std::string parameter_lines() {
  return parameter_text(" p=", " q=", "\n");
}

void ask_parameters(ParameterSet wanted, const ParameterPrompts& prompts) {
  if (wanted.any()) write_text(prompts.lead);
  for (const char letter : wanted.letters()) {
    // The body is empty because ask_parameter stores the value itself.
    while (!ask_parameter(letter, wanted, prompts, InTermsOf::Constants)) {
    }
  }
}

bool change_parameters(const ParameterPrompts& prompts, OnEscape on_escape) {
  const ParameterSet used = used_parameters();
  // Copied before the first question, since ask_parameter overwrites a value at once and Cancel at
  // q must also bring back the old p.
  const ParameterValues old_values = parameter_values();
  if (used.any()) write_text(prompts.lead);
  bool changed = false;
  for (const char letter : used.letters()) {
    bool given = false;
    do {
      given = ask_parameter(letter, used, prompts, InTermsOf::Parameters);
    } while (!given && on_escape == OnEscape::AskAgain);

    // If p was given as 2 and ESC follows at q, Stop leaves p at 2 and returns true, while Cancel
    // restores both and returns false.
    if (!given && on_escape == OnEscape::Stop) return changed;
    if (!given && on_escape == OnEscape::Cancel) {
      set_parameter_values(old_values);
      return false;
    }
    changed = changed || given;
  }
  // Reached when the questions were answered, repeated or skipped. An ESC among them did not end
  // the dialog, so its flag must not reach the caller; the early returns above leave the flag
  // alone.
  AbortFlag = false;
  return changed;
}

}  // namespace orvalto
