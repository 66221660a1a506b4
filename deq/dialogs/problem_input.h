// Typing the equations of a new problem.
#pragma once

#include "deq/state.h"

namespace orvalto::deq {

// Each gives false when the user breaks off, and then leaves the old problem and its results as
// they were.
bool input_numerical_problem(OdeState& state, ProblemType type);
bool input_linear_problem(OdeState& state, ProblemType type);

}  // namespace orvalto::deq
