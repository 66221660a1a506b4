// Fitting the constants of a general solution to initial or boundary values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

enum class FitFault : std::uint8_t { None, NotUnique, NumberDomainLeft };

// The constants, and the texts that show them.
struct FittedConstants {
  std::vector<Extended> values;
  std::vector<std::string> texts;
  FitFault fault = FitFault::None;
};

// C1, C2, ... from as many conditions, for the general solution as its text shows it, each with
// as many digits as it needs: the shown solution with the shown constants meets the conditions
// to 1e-6 of their size, and stays with the solution itself away from them. Where no digits
// manage that (the basis is nearly dependent, and its constants cancel), the number domain is
// left. Numbers made with p, q or π, which are stored as Real6, tell a singular system less
// sharply from one that is nearly so.
FittedConstants fit_integration_constants(const ExactSolution& solution,
                                          std::span<const Condition> conditions,
                                          bool uses_stored_numbers);

}  // namespace orvalto::deq
