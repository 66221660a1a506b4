// Whether the solution of an initial-value problem is sure to be the only one.
#pragma once

#include "deq/numerical/integrator.h"

namespace orvalto::deq {

// True when the right sides are not differentiable by the components at the start of the run, but
// are so on its next rows: then a singular solution may pass through the start as well.
bool singular_solution_may_exist(const OdeProblem& problem, const NumericalRun& run);

}  // namespace orvalto::deq
