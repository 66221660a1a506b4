// Asking for the propositions and their interval.
#include <vector>

#include "chapters/onevar/real/dialogs.h"
#include "chapters/onevar/real/inequality_plots.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/screen.h"

namespace orvalto::real {
namespace {

void show_introduction() {
  show_formula_help();
  write_line("\n Variables: x or x,y        Parameters: p,q");
  write_text("\n Give Your (in)equalities (max. ", MAX_PROPOSITIONS, "):");
  write_line_in(Colour::Red, "         END = ENTER only");
}

// Nothing when the user leaves the text empty.
std::optional<Proposition> input_proposition(std::string& text) {
  for (;;) {
    write_text(' ');
    edit_formula_line(text);
    if (text.empty()) return std::nullopt;
    if (auto proposition = parse_proposition(text)) return proposition;
    write_line(FormulaErrorText);
  }
}

std::vector<Proposition> input_propositions(FunctionTexts& texts) {
  std::vector<Proposition> propositions;
  for (std::string& text : texts.propositions) {
    write_text(' ', propositions.size() + 1, ". proposition:");
    const auto proposition = input_proposition(text);
    if (!proposition) {
      // The heading of the one that was not given, on the row that the editor has just left.
      goto_cell(1, cursor_row() - 1);
      clear_to_line_end();
      break;
    }
    propositions.push_back(*proposition);
  }
  return propositions;
}

void solve(std::span<const Proposition> propositions) {
  ParameterSet used;
  for (const Proposition& proposition : propositions) {
    used |= parameters_in_compiled(proposition.difference.compiled);
  }
  set_used_parameters(used);
  input_parameter_values();

  const auto interval = input_interval("\n x ε [a,b]: a= "_cp, "            b= ");
  if (!interval) return;
  clear_window();
  if (needs_plane(propositions)) {
    draw_inequality_region(propositions, {interval->a, interval->b});
  } else {
    show_solution_line(propositions, {interval->a, interval->b});
  }
}

}  // namespace

void inequalities_dialog(RealFunctionState& state) {
  show_introduction();
  const std::vector<Proposition> propositions = input_propositions(state);
  if (propositions.empty()) return;

  // The function's results stand on its own p and q.
  const ParameterSet used_by_function = used_parameters();
  const ParameterValues values_of_function = parameter_values();
  solve(propositions);
  set_used_parameters(used_by_function);
  set_parameter_values(values_of_function);
}

}  // namespace orvalto::real
