// The graph of the solution, and its keys.
#pragma once

#include "deq/state.h"

namespace orvalto::deq {

// Needs a partial solution, or a run of a numerical problem. A new p or q, and a run made for
// comparison, stay in force afterwards.
void draw_solution_graph(OdeState& state);

}  // namespace orvalto::deq
