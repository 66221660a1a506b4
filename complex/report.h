// The listings, all written to PrintFile.
#pragma once

#include "complex/calculation.h"
#include "complex/state.h"

namespace orvalto::zeta {

// The program's menu stands in the rows from here down, below whatever was shown last.
inline constexpr int MENU_ROW = 24;

enum class OtherForm : bool { No, Yes };

// The numbers as typed, one a line, and the parameters in use.
void show_complex_number(const ComplexState& state, OtherForm other_form);

// The numbers in both forms between empty lines, and the text of the function.
void list_numbers_and_function(const ComplexState& state);

// The value of a calculation; for a root all its values.
void list_function_value(const Calculation& calculation, Complex value);

void list_solution(std::string_view equation, Complex solution);

}  // namespace orvalto::zeta
