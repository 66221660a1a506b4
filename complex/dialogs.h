// The items of the program's menu, and the questions that they share.
#pragma once

#include <span>

#include "complex/proposition.h"
#include "complex/state.h"
#include "kit/dialogs/print_file.h"
#include "kit/plot/plot_window.h"

namespace orvalto::zeta {

// Puts these parameters in use. When one of them has no value yet, asks for them all. The numbers
// are then computed anew.
void ask_used_parameters(ComplexState& state, ParameterSet used);
// Asks for new values of the parameters in use, and shows the results for them.
void change_complex_parameters(ComplexState& state);

// The input of the numbers, which goes on to that of the function unless it is left for the menu.
void edit_complex_numbers(ComplexState& state);
// Reads the function under a help text and shows its value, which becomes z5.
void edit_complex_function(ComplexState& state);
// Lists the numbers and the function with its value, which becomes z5.
void show_complex_results(ComplexState& state, Listing listing);

// The numbers as points, and on request the roots of one of them.
void plot_gaussian_plane(const ComplexState& state);

// Reads the propositions, then plots their region or solves a single equation.
void edit_inequalities(ComplexState& state);
// Follows the user's keys, then returns to the text screen.
void plot_inequality_regions(std::span<const Proposition> propositions, Range interval);
// The searches and their menu, for the first proposition. Solutions go into the numbers.
void solve_equation(ComplexState& state, const Proposition& equation);

}  // namespace orvalto::zeta
