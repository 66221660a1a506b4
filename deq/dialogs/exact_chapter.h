// The exact side: general solution, conditions, and the menu that works on them.
#pragma once

#include "deq/state.h"

namespace orvalto::deq {

// For a linear problem that has just been typed or loaded: asks for p and q, shows the general
// solution and runs the menu until the user leaves it.
void run_exact_chapter(OdeState& state);

}  // namespace orvalto::deq
