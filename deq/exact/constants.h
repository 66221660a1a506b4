// Fitting the constants of a general solution to initial or boundary values.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "deq/exact/solution.h"

namespace orvalto::deq {

// At x, this derivative of this component has the value.
struct Condition {
  Extended x = 0;
  Extended value = 0;
  int component = 0;
  int derivative = 0;
};

// C1, C2, ... from as many conditions. Nothing when these do not determine them, or the numbers
// leave their domain. Numbers made with p, q or π, which are stored as Real6, tell a singular
// system less sharply from one that is nearly so.
std::optional<std::vector<Extended>> fit_integration_constants(
    const ExactSolution& solution, std::span<const Condition> conditions, bool uses_stored_numbers);

}  // namespace orvalto::deq
