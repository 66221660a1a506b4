// The points and the results, on the screen and in print.
#pragma once

#include "chapters/interp/state.h"

namespace orvalto::interp {

// Returns the screen row below the list.
int list_interpolation_points(const InterpolationState& state);
void print_interpolation_points(const InterpolationState& state);

// The formula of one curve, then its values for typed x until ESC. Without results nothing happens.
void show_interpolation_results(const InterpolationState& state, Curve curve);
// The formulas of all the curves of the present mode.
void print_interpolation_results(const InterpolationState& state);

}  // namespace orvalto::interp
