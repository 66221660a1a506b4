// A regression that is linear in its coefficients.
#include <algorithm>
#include <set>

#include "chapters/manyvar/dialogs.h"
#include "chapters/manyvar/least_squares.h"
#include "kit/screen/screen.h"

namespace orvalto::manyvar {
namespace {

constexpr std::string_view EXPLANATION =
    "\n"
    " Your statement may have the following form:\n"
    "\n"
    " f(y)=u*f1(x)+v*f2(x)+w*f3(x)+z*f4(x)+p*f5(x)+q*f6(x)+s*f7(x)+t*f8(x)\n"
    " (u,v,w,z,p,q,s,t are the (max.8) regression coefficients)\n"
    "\n"
    " Each function can have up to 10 characters.\n"
    " Pay attention to the condition  i<>j ==> fi<>fj !\n";

// There can be no more coefficients than points, as the fit could not determine them. The limit is
// shown only when the points make it smaller than MAX_UNKNOWNS.
bool ask_for_count(int& count, int points) {
  write_text(" How many regression coefficients");
  if (points < MAX_UNKNOWNS) write_text(" (max.", points, ")");
  write_text("? ");
  return input_int_in_range(count, 1, std::min(points, MAX_UNKNOWNS));
}

// False after an empty text.
bool input_texts(Statement& statement) {
  // The texts are edited where they are stored, so another round offers what was typed last. The
  // size of `terms` decides how many functions are asked for and must be set before.
  if (!edit_until_compiled(" f(y)= ", "Y", statement.left_text, statement.left)) return false;
  for (std::size_t j = 0; j < statement.terms.size(); ++j) {
    const std::string prompt = concat(" f", j + 1, "(x)= ");
    if (!edit_until_compiled(prompt, "X", statement.term_texts[j], statement.terms[j]))
      return false;
  }
  return true;
}

bool has_equal_terms(const Statement& statement) {
  // Looks only at the texts in use, not at those kept from a longer statement. It compares
  // spelling: "1", "x", "x" leave two in the set and are refused, but "x" and "2*x" pass and are
  // left to the collinearity check of the fit.
  const auto* first = statement.term_texts.data();
  return std::set(first, first + statement.terms.size()).size() < statement.terms.size();
}

// "u+v*x+w*(x^2-1)"
std::string right_side(const Statement& statement) {
  std::string sum;
  for (std::size_t j = 0; j < statement.terms.size(); ++j) {
    const std::string& term = statement.term_texts[j];
    sum += concat(j > 0 ? "+" : "", COEFFICIENT_LETTERS[j]);
    if (term == "1") continue;
    // Without brackets, w*x^2-1 would multiply only the first part of the term by its coefficient.
    const bool has_sign = contains(term, '+') || contains(term, '-');
    sum += has_sign ? concat("*(", term, ')') : concat('*', term);
  }
  return sum;
}

// The right side becomes the state's function, so that it can be saved or used as an own model.
bool input_statement(ManyVarState& state, int count) {
  Statement& statement = state.statement;
  // Cleared first, so that breaking off leaves no function from an earlier problem.
  state.function = {};
  statement.left_text = "y";
  statement.terms.resize(count);
  while (input_texts(statement)) {
    Function function{std::string(COEFFICIENT_LETTERS.substr(0, count)), right_side(statement), {}};
    if (has_equal_terms(statement)) {
      // Both complaints lead back to input_texts; only an empty text ends the loop without a
      // statement.
      write_line(" The condition  i<>j ==> fi<>fj  is not satisfied!");
    } else if (compile_formula("x" + function.letters, function.text, function.compiled)) {
      write_line(" The statement is too long!");
    } else {
      state.function = function;
      return true;
    }
  }
  return false;
}

}  // namespace

void linear_statement_regression(ManyVarState& state) {
  state.calculation_error = false;
  // Until a fit has been made, old results no longer count, even if the dialog is broken off.
  state.results_valid = false;
  open_page();
  write_line(EXPLANATION);
  int count = 0;
  const bool given =
      ask_for_count(count, static_cast<int>(state.points.size())) && input_statement(state, count);
  if (!given) return clear_window();

  const LinearFit fit = solve_normal_equations(state);
  // Also set when the fit failed; calculation_error then tells the difference.
  state.results_valid = true;
  state.calculation_error = fit != LinearFit::Solved;
  if (fit == LinearFit::Collinear) {
    return show_error_and_wait(concat(" Your statement is unsuitable (collinearity)!", BELL));
  }
  // An outcome that is neither Solved nor Collinear comes here too, with calculation_error set.
  clear_window();
  show_actual_function(state);
  show_search_state(state, Search::Over);
}

}  // namespace orvalto::manyvar
