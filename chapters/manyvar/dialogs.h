// What the chapter's menus lead to.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "chapters/manyvar/space_curve.h"
#include "chapters/manyvar/state.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::manyvar {

// menus.cpp

// Red on green in a window of its own, one caption a row. Afterwards the page is empty. The choice
// is asked again until it `is_available`.
int choose_tool(std::span<const std::string_view> captions, int start,
                const std::function<bool(int)>& is_available);
// Until "Menu" is chosen.
void results_menu(ManyVarState& state);

// function_input.cpp. The inputs give false when they were broken off or left empty.

// The own model, the function or the equations. A loaded function brings its count with it.
enum class Loaded : bool { No, Yes };
bool input_function_or_equations(ManyVarState& state, Loaded loaded);
// The texts that the curve has are offered; p and q are asked where it uses them.
bool input_space_curve(CurveFormulas& curve);
// Edits the text behind the label and the prompt until it compiles or is empty.
bool edit_until_compiled(std::string_view prompt, std::string_view letters, std::string& text,
                         CompiledFormula& compiled, std::string_view red_label = "");

// Nothing changes unless a load succeeds.
bool load_function_file(ManyVarState& state);
void save_function_file(const ManyVarState& state);
bool load_curve_file(CurveTexts& texts);
void save_curve_file(const CurveTexts& texts);

// data_dialogs.cpp

// False when the user leaves without usable points.
bool input_data_points(ManyVarState& state);
// Until it is quit, or until changed data have led to a new linear statement.
void data_menu(ManyVarState& state);

// data_graph.cpp

// The points, which the mouse adds and removes.
void edit_points_in_graph(DataPoints& points);
// The points under the fitted curve.
void show_fit_graph(const ManyVarState& state);

// statement_dialog.cpp

void linear_statement_regression(ManyVarState& state);

// search_dialogs.cpp

void minimize_current_function(ManyVarState& state);
// Asks for start values, and searches from them.
void search_from_new_start(ManyVarState& state);
// Searches on from the present values.
void run_minimization(ManyVarState& state);

// report.cpp

// In a box at the lower right; afterwards the window is the empty left part of the screen.
void show_actual_function(const ManyVarState& state);
// While a search goes on, equations that are not solved yet are not said to have no solution.
enum class Search : bool { GoesOn, Over };
void show_search_state(const ManyVarState& state, Search search);
// Both of them; a regression then offers its values.
void show_results(const ManyVarState& state);
void print_results(const ManyVarState& state);

// function_tools.cpp, surface_plot.cpp

void functions_menu(ManyVarState& state);
// For a function of x and y.
void surface_plot(const Function& function);

// curve_dialogs.cpp, curve_plot.cpp

void space_curves_menu();
void show_curve_graphics(const SpaceCurve& curve, Interval interval);

}  // namespace orvalto::manyvar
