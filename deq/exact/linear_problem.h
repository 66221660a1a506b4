// The numbers and formulas behind the texts of a linear problem with constant coefficients.
#pragma once

#include <optional>
#include <vector>

#include "deq/problem.h"
#include "engine/numeric/matrix.h"

namespace orvalto::deq {

// One row for each equation, for the present p and q; nothing when a coefficient has no value.
std::optional<RealMatrix> coefficient_values(const OdeProblem& problem);

// The f(x) of each equation. A wrong text gives a formula without a value.
std::vector<CompiledFormula> inhomogeneity_codes(const OdeProblem& problem);

}  // namespace orvalto::deq
