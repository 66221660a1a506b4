// Function values and definite integrals.
#include <cmath>

#include "chapters/onevar/rational/dialogs.h"
#include "chapters/onevar/rational/result_texts.h"
#include "chapters/onevar/rational/rounding.h"
#include "engine/formula/formula.h"
#include "kit/dialogs/parameters.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/keys.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"

namespace orvalto::rational {
namespace {

// So that the menu does not come to cover the last answer.
void stay_above_menu() {
  set_text_window(1, 1, TEXT_COLUMNS, MENU_ROW - 1);
}

std::string value_line(const RationalFunction& function, std::string_view x_text) {
  CompiledFormula compiled;
  if (compile_formula(used_parameters().letters(), x_text, compiled)) return FormulaErrorText;
  const Extended x = evaluate_formula(compiled);
  if (FormulaErrorFlag) return " x is not defined!";
  const auto value = function_value(function, x);
  return value ? " f(x)= " + format_number(*value) : " f(x) is not defined!";
}

struct Limits {
  Extended a = 0;
  Extended b = 0;
};

// The ends as they are typed, to every digit: beside a pole of high order the rounding of an end
// to a Real6 would change the integral from its eighth digit on. b may be the lower one. Nothing
// after ESC.
std::optional<Limits> input_limits(const RationalFunction& function) {
  for (Limits limits;;) {
    write_text(" Give the integration interval [a,b]:\n a= ");
    if (!input_full_real(limits.a)) return std::nullopt;
    write_text(" b= ");
    if (!input_full_real(limits.b)) return std::nullopt;
    if (!has_real_root_in(function.poles.separate, limits.a, limits.b)) return limits;
    write_line(" The interval includes a pole!");
  }
}

}  // namespace

void rational_function_values(const TypedFunction& typed, const RationalFunction& function) {
  stay_above_menu();
  write_text("\n f(x)= ", function_text(typed), '\n', parameter_text());
  write_line_in(Colour::Red, " ESC = End");
  for (std::string x_text;; x_text.clear()) {
    write_text(" x= ");
    if (!input_term(x_text)) break;
    write_line(value_line(function, x_text));
  }
  goto_cell(1, cursor_row() - 1);
  clear_to_line_end();
  AbortFlag = false;
}

void definite_integral_dialog(const RationalFunction& function) {
  stay_above_menu();
  write_line("\n Indefinite integral:\n\n ", antiderivative_text(function), "+C\n");
  const auto limits = input_limits(function);
  if (!limits) return;
  const auto value = definite_integral(function, limits->a, limits->b);
  // A value is only shown here, so one beyond the compiler's decimals needs no formula text.
  const Rounding rounding = result_rounding(function.denominator.degree());
  const auto text = [&rounding](Extended x) {
    const bool is_decimal = std::abs(x) < std::pow(10.0L, MAX_DECIMAL_EXPONENT);
    return is_decimal ? rounding.show(x).text : format_number(x);
  };
  write_line(" Value of the integral: ", value ? text(*value) : "??");
}

}  // namespace orvalto::rational
