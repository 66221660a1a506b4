// The items of the chapter's menu. Each asks its questions at the cursor, calls the mathematics,
// shows what came out, and returns to the menu on the text screen.
#pragma once

#include <string>

#include "chapters/onevar/real/state.h"
#include "platform/text.h"

namespace orvalto::real {

// function_dialogs.cpp

// Edits the present texts. An empty one ends the input and leaves the function invalid.
void input_function(RealFunctionState& state);
void input_parameter_values();
void change_parameter_dialog(RealFunctionState& state);
void auxiliary_function_dialog(RealFunctionState& state);
void load_fkt_file(RealFunctionState& state);
void save_fkt_file(const RealFunctionState& state);

// graph.cpp
void show_function_graph(RealFunctionState& state);

// values_dialog.cpp
void values_and_limits_dialog(const RealFunctionState& state);

// search_dialogs.cpp
void roots_dialog(RealFunctionState& state);
void find_extremum(RealFunctionState& state);
void find_inflection_point(RealFunctionState& state);

// integral_dialog.cpp
void integration_dialog(RealFunctionState& state);

// series_dialog.cpp. Its own small menu opens on top of the chapter's.
void series_dialog(RealFunctionState& state);

// inequalities_dialog.cpp. It needs no function, and leaves the function's p and q as they were.
void inequalities_dialog(RealFunctionState& state);

// " x ε [a,b]:  a= "
inline std::string interval_prompt(const RealFunctionState& state) {
  return concat(' ', state.variable_letter(), " ε [a,b]:  a= "_cp);
}

}  // namespace orvalto::real
