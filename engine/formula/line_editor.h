// Typing a formula in place on the text screen.
#pragma once

#include <string>

namespace orvalto {

// Edits the text at the cursor until Enter or ESC; both keep the edits. It adds the brackets of
// functions and the "*" of implicit products, and leaves the cursor at the start of the next line.
void edit_formula_line(std::string& text);

// The same with the complex functions and the numbers z1 to z5 and z1_ to z5_.
void edit_complex_formula_line(std::string& text);

// Writes the short reference of the formula language at the cursor.
void show_formula_help();

}  // namespace orvalto
