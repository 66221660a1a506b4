// Reading the function, and showing or printing its value.
#include "complex/dialogs.h"
#include "complex/report.h"
#include "complex/store.h"
#include "engine/formula/line_editor.h"
#include "kit/screen/screen.h"

namespace orvalto::zeta {
namespace {

struct FunctionResult {
  Calculation calculation;
  // Only a purely real function may lack it.
  std::optional<Complex> value;
};

void show_help(const NumberValues& values) {
  write_text(" Usuable symbols: \n ");
  for (int number = 1; number <= RESULT_NUMBER; ++number) {
    if (values[number - 1]) write_text('z', number, " z", number, "_ ");
  }
  write_line("p q π i + - * / ( ) ^ abs arg sqrt exp ln Re Im"_cp);
  if (values.front()) write_line(" z1_ is the complex conjugate of z1.");
  write_line(" Exponents must be rational numbers and free of parameters.");
  write_line(" For roots the main value will be used only.");
  write_line(" (Exception: roots of a single complex number)");
  if (values.back()) write_line(" z=z5 in any case is the result of the last calculation.");
  write_line();
}

void read_function(ComplexState& state) {
  write_text(" z= ");
  edit_complex_formula_line(state.function);
  state.function = trimmed(state.function);
}

Outcome<FunctionResult> calculate(ComplexState& state) {
  const Fault fault = rewrite_function(state.function, number_values(state)).fault;
  if (fault != Fault::None) return {.fault = fault};
  // The answers may change the numbers, so they come before the calculation.
  ask_used_parameters(state, parameters_in_use(state));
  const Outcome<Calculation> function = rewrite_function(state.function, number_values(state));
  if (!function.ok()) return {.fault = function.fault};

  const Outcome<Complex> result = evaluate_complex_formula(function.value);
  if (result.ok()) return {{function.value, result.value}};
  return {{function.value}, function.value.purely_real() ? Fault::None : result.fault};
}

// A fault is told and the function offered for mending. Nothing when the user erases it, or when it
// is too complicated.
std::optional<FunctionResult> calculate_until_right(ComplexState& state) {
  while (!state.function.empty()) {
    const Outcome<FunctionResult> result = calculate(state);
    if (result.ok()) return result.value;
    write_line(fault_message(result.fault));
    if (result.fault == Fault::TooComplicated) break;
    read_function(state);
  }
  return std::nullopt;
}

void list_and_store(ComplexState& state, const std::optional<FunctionResult>& result) {
  if (!result) return;
  if (result->value) {
    list_function_value(result->calculation, *result->value);
    store_result(state, *result->value);
  } else {
    PrintFile.write_line("\n z: Error!");
  }
}

}  // namespace

void edit_complex_function(ComplexState& state) {
  clear_window();
  write_line();
  show_complex_number(state, OtherForm::Yes);
  write_line();
  show_help(number_values(state));
  read_function(state);
  list_and_store(state, calculate_until_right(state));
}

void show_complex_results(ComplexState& state, Listing listing) {
  // What cannot be printed is listed on the screen.
  open_listing(listing, Paging::No);
  // Paper is to show the function as it is after any mending.
  const bool on_screen = PrintFile.on_screen();
  if (on_screen) list_numbers_and_function(state);
  const std::optional<FunctionResult> result = calculate_until_right(state);
  if (!on_screen) list_numbers_and_function(state);
  list_and_store(state, result);
  PrintFile.close();
}

}  // namespace orvalto::zeta
