/*
 * Writes the stored numbers, the values of functions and a found solution to PrintFile. The
 * numbers appear as they were typed, and their other form is worked out from the value. The values
 * of a root are listed one to a line, with a pause when the screen is full.
 */
#include "complex/report.h"

#include "complex/value_text.h"
#include "kit/dialogs/print_file.h"
#include "kit/screen/screen.h"

namespace orvalto::zeta {
namespace {

std::string typed_form_text(const ComplexSlot& slot) {
  if (slot.form == Form::Polar) return concat("r= ", slot.first_text, "  Φ= "_cp, slot.second_text);
  return concat("x= ", slot.first_text, "  y= ", slot.second_text);
}

// The opposite of the typed form: polar for a number typed as x and y, and x and y for a polar
// one.
std::string other_form_text(Form typed, Complex value) {
  if (typed == Form::Cartesian) return polar_text(convert_complex_form(value));
  return concat("x= ", unrounded_text(value.real()), " y= ", unrounded_text(value.imag()));
}

void list_slot(int number, const ComplexSlot& slot, OtherForm other_form) {
  PrintFile.write_text(" z", number, ": ", typed_form_text(slot));
  // A slot without a value still gets its line, with the typed text alone.
  if (other_form == OtherForm::Yes && slot.value) {
    PrintFile.write_text("   ", other_form_text(slot.form, *slot.value));
  }
  PrintFile.write_line();
}

std::string parts_text(Complex value) {
  return concat("x= ", rounded_text(value.real()), "  y= ", rounded_text(value.imag()));
}

// Waits when the screen is full; false when the user answers with ESC.
bool make_room_for_root() {
  // Output that does not go to the screen is never held up.
  if (!PrintFile.on_screen() || cursor_row() < MENU_ROW - 1) return true;
  press_any_key();
  write_line();
  return LastKey != Key::Escape;
}

}  // namespace

void show_complex_number(const ComplexState& state, OtherForm other_form) {
  int number = 0;
  for (const ComplexSlot& slot : state.numbers) list_slot(++number, slot, other_form);
  // The result is listed only when it has a value, unlike the numbers above it.
  if (state.result.value) list_slot(RESULT_NUMBER, state.result, other_form);
  PrintFile.write_text(parameter_lines());
}

void list_numbers_and_function(const ComplexState& state) {
  PrintFile.write_line();
  show_complex_number(state, OtherForm::Yes);
  PrintFile.write_line();
  if (!state.function.empty()) PrintFile.write_line(" z= ", state.function);
}

void list_function_value(const Calculation& calculation, Complex value) {
  PrintFile.write_text("\n z: ");
  // A purely real calculation gets one line and no polar form, and its roots are not listed.
  if (calculation.purely_real()) {
    PrintFile.write_line("x= ", unrounded_text(value.real()), "  y= 0");
    return;
  }
  const std::vector<Polar> roots = fellow_roots(value, calculation.root_count());
  PrintFile.write_line(parts_text(value), "  ", polar_text(roots.front(), AngleDigits::Unrounded));
  // The first value already stands on the line of "z:". The size is tested before
  // make_room_for_root, so there is no pause after the last root; ESC at a pause drops the rest.
  for (std::size_t k = 1; k < roots.size() && make_room_for_root(); ++k) {
    PrintFile.write_line("    ", parts_text(convert_complex_form(roots[k])), "  ",
                         polar_text(roots[k], AngleDigits::Unrounded));
  }
}

void list_solution(std::string_view equation, Complex solution) {
  PrintFile.write_line("\n For the equality\n\n ", equation);
  PrintFile.write_line(parameter_text(" with p= ", " q= "));
  PrintFile.write_line(" the following solution z=x+i*y was found:\n");
  PrintFile.write_line(' ', parts_text(solution), '\n');
}

}  // namespace orvalto::zeta
