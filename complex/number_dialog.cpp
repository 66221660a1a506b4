// Entering, correcting and deleting the numbers z1 to z4.
#include <array>

#include "complex/dialogs.h"
#include "complex/report.h"
#include "complex/store.h"
#include "engine/formula/line_editor.h"
#include "kit/dialogs/value_input.h"
#include "kit/screen/menu.h"
#include "kit/screen/screen.h"

namespace orvalto::zeta {
namespace {

enum class NumberAction : std::uint8_t { Cartesian = 1, Polar, Correction, Function, Menu };

constexpr auto ACTIONS = std::to_array<MenuItem>({
    {"Input x,y", 2, 1},
    {"Input r,Φ"_cp, 13, 1},
    {"Correction", 24, 1},
    {"Function", 36, 1},
    {"Menu ↑"_cp, 46, 1},
});

void show_introduction() {
  clear_window();
  write_line("\n You can input max. 4 complex numbers z1, z2, z3 and z4 in the form");
  write_line(" x+y*i or r*(cosΦ+i*sinΦ) (Φ in radians or degrees (for instance 20°))"_cp);
  write_line(" and/or calculate the value of a function.");
  write_line(" Two parameters p,q can be used.");
}

// The menu stands behind its question, and takes that away with it.
NumberAction choose_number_action() {
  write_text("\n Please choose: ");
  const int row = cursor_row();
  const HiddenCursor hidden;
  set_text_window(17, row, 68, row);
  set_text_colours(Colour::Black, Colour::Yellow, Clear::Yes);
  const int item =
      select_menu_item(ACTIONS, static_cast<int>(NumberAction::Polar), MenuLayout::Lines);
  set_full_text_window();
  set_text_colours(Colour::Blue, Colour::White, Clear::No);
  goto_cell(1, row);
  clear_to_line_end();
  return static_cast<NumberAction>(item);
}

// The place of the number that the action is for; a new one is added. Nothing when there is none.
std::optional<std::size_t> choose_number(std::vector<ComplexSlot>& numbers, NumberAction action) {
  const int count = static_cast<int>(numbers.size());
  if (action != NumberAction::Correction && count < MAX_COMPLEX_NUMBERS) {
    numbers.emplace_back();
    return count;
  }
  if (count == 0) return std::nullopt;
  int number = 1;
  if (count > 1) {
    write_text(" Index of the number? ");
    if (!input_int_in_range(number, 1, count)) return std::nullopt;
  }
  return number - 1;
}

enum class Part : bool { Length, Angle };

// Asks until the text compiles; false when it is left empty.
bool input_part(std::string_view prompt, std::string& text, Part part = Part::Length) {
  // Only the complex editor takes a degree sign.
  const auto edit = part == Part::Angle ? edit_complex_formula_line : edit_formula_line;
  for (CompiledFormula compiled;;) {
    write_text(prompt);
    edit(text);
    text = trimmed(text);
    if (text.empty()) return false;
    const std::string_view expression = part == Part::Angle ? without_degree_sign(text) : text;
    if (!compile_formula("PQ", expression, compiled)) return true;
    write_line(FormulaErrorText);
  }
}

bool input_number(ComplexSlot& slot, NumberAction action) {
  const Form form = action == NumberAction::Polar ? Form::Polar : Form::Cartesian;
  if (action != NumberAction::Correction && form != slot.form) slot = {.form = form};
  if (slot.form == Form::Cartesian) {
    return input_part(" x= ", slot.first_text) && input_part(" y= ", slot.second_text);
  }
  return input_part(" r= ", slot.first_text) &&
         input_part(" Φ= "_cp, slot.second_text, Part::Angle);
}

// Returns the action that ended it; deleting a number leads to the function.
NumberAction input_numbers(ComplexState& state) {
  for (;;) {
    show_introduction();
    if (!state.numbers.empty()) show_complex_number(state, OtherForm::No);
    const NumberAction action = choose_number_action();
    if (action == NumberAction::Function || action == NumberAction::Menu) return action;
    const std::optional<std::size_t> index = choose_number(state.numbers, action);
    if (index && !input_number(state.numbers[*index], action)) {
      state.numbers.erase(state.numbers.begin() + static_cast<int>(*index));
      return NumberAction::Function;
    }
  }
}

}  // namespace

void edit_complex_numbers(ComplexState& state) {
  const NumberAction last_action = input_numbers(state);
  ask_used_parameters(state, parameters_in_use(state));
  if (last_action == NumberAction::Function) edit_complex_function(state);
}

}  // namespace orvalto::zeta
