// The menu items of the chapter on rational functions.
#pragma once

#include "chapters/onevar/rational/state.h"
#include "kit/dialogs/print_file.h"

namespace orvalto::rational {

// The menu stands in this row and the next, and the last result stays visible above it.
inline constexpr int MENU_ROW = 24;

// Offers the present texts for editing, and lists the results.
void input_rational_function(RationalFunctionState& state);
void change_parameter_dialog(RationalFunctionState& state);
void load_rational_function(RationalFunctionState& state);
void save_rational_function(const TypedFunction& typed);

void show_rational_results(const TypedFunction& typed, const RationalFunction& function,
                           Listing listing);
void rational_function_values(const TypedFunction& typed, const RationalFunction& function);
void definite_integral_dialog(const RationalFunction& function);

// Afterwards p and q are what they were.
void rational_graph(const TypedFunction& typed, const RationalFunction& function);

}  // namespace orvalto::rational
