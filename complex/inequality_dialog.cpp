// Asking for the propositions, and for what is to be done with them.
#include "complex/dialogs.h"
#include "complex/store.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::zeta {
namespace {

void show_introduction() {
  clear_window();
  write_line(
      "\n"
      " Give your (in)equalities (max. 5).\n"
      " The results will be presented in the complex number plane.\n"
      " For an equation numerical solutions can be found.\n"
      "\n"
      " Usuable symbols: \n"
      " z(=x+i*y) z_(=x-i*y) x y p q π i + - * / ( ) ^\n"
      " abs arg sqrt exp ln = < > <= >= Re Im\n"
      " Exponents must be rational numbers and free of parameters.\n"
      " Example:  abs(z^(1/2)-3+i+Re(z))<=4\n"
      "\n"
      " Input (or ENTER only):"_cp);
}

// Nothing when the user leaves the text empty.
std::optional<Proposition> input_proposition(std::size_t number, std::string& text) {
  for (;;) {
    write_text(' ', number, ". proposition: ");
    edit_complex_formula_line(text);
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    const Outcome<Proposition> proposition = translate_proposition(text);
    if (proposition.ok()) return proposition.value;
    write_line(fault_message(proposition.fault));
  }
}

// After each proposition the parameters that it and the numbers use are asked for, as far as they
// have no value yet; the region then depends on those of all the propositions.
std::vector<Proposition> input_propositions(ComplexState& state) {
  std::vector<Proposition> propositions;
  const ParameterSet of_numbers = parameters_of_numbers(state);
  ParameterSet used = of_numbers;
  for (std::string& text : state.propositions) {
    const std::optional<Proposition> proposition = input_proposition(propositions.size() + 1, text);
    if (!proposition) break;
    propositions.push_back(*proposition);
    used |= proposition->difference.parameters;
    ask_used_parameters(state, of_numbers | proposition->difference.parameters);
  }
  set_used_parameters(used);
  return propositions;
}

// Any key but Y is a no.
bool answers_yes(std::string_view question) {
  write_text('\n', question);
  return read_yes();
}

void solve_numerically(ComplexState& state, const Proposition& equation) {
  if (!state.numbers.empty() &&
      answers_yes(" To overwrite existing values of z with numerical results (y/n)? ")) {
    state.numbers.clear();
    state.result = {};
  }
  const std::string equal_to_zero = equation.difference_text + "=0";
  if (equal_to_zero.size() <= MAX_TEXT_LENGTH) state.propositions.front() = equal_to_zero;
  solve_equation(state, equation);
}

}  // namespace

void edit_inequalities(ComplexState& state) {
  show_introduction();
  const std::vector<Proposition> propositions = input_propositions(state);
  if (propositions.empty()) return;
  if (propositions.size() == 1 && propositions.front().relation == Relation::Equal &&
      answers_yes(" Do you want numerical solutions (y/n)? ")) {
    solve_numerically(state, propositions.front());
  } else if (const auto interval = input_interval("\n x ε [a,b]: a= "_cp, "            b= ")) {
    plot_inequality_regions(propositions, {interval->a, interval->b});
    // p and q can be changed under the plot.
    evaluate_number_texts(state);
  }
}

}  // namespace orvalto::zeta
