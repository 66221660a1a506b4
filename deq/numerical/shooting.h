// The boundary-value problem of second order, solved by shooting on the initial slope.
#pragma once

#include <optional>

#include "deq/numerical/integrator.h"

namespace orvalto::deq {

// The run that ends within the error bound of `yend`. The search begins with the slope in
// problem.start; nothing when it finds none or ESC breaks it off.
std::optional<NumericalRun> solve_boundary_value_problem(const InitialValueProblem& problem,
                                                         Real6 yend, const StepSettings& settings);

}  // namespace orvalto::deq
