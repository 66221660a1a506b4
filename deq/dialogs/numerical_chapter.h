// The numerical side: asking for the values of a run, and the menu that works on its results.
#pragma once

#include "deq/state.h"

namespace orvalto::deq {

// Asks for the interval, the conditions, p and q and the steps, and computes the run.
void ask_initial_or_boundary_values(OdeState& state);

enum class NextScreen : bool { ProblemMenu, MainMenu };

NextScreen run_numerical_menu(OdeState& state);

}  // namespace orvalto::deq
