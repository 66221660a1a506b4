// The dialogs behind the chapter's menu.
#pragma once

#include "chapters/interp/state.h"

namespace orvalto::interp {

// Whether the user has stayed in the chapter or asked to leave it.
enum class Outcome : bool { Stay, Leave };

// Drops the points and takes new ones from the keyboard, a file or the mouse.
Outcome input_interpolation_points(InterpolationState& state);

// The data actions until their menu is quit; changed data are then calculated anew.
Outcome interpolation_data_menu(InterpolationState& state);

// Asks for the mode, and for a fit offers the weights; then calculates. There must be enough
// points.
Outcome choose_mode_and_calculate(InterpolationState& state);

// The points and the curves with their keys. Without results the points are edited with the mouse.
void interpolation_graph(InterpolationState& state);

// The same picture, only to ask for the weight of each point.
void input_weights_in_graph(InterpolationState& state);

}  // namespace orvalto::interp
