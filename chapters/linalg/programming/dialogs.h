// Typing a linear program, and correcting it line by line.
#pragma once

#include <optional>

#include "chapters/linalg/programming/problem.h"

namespace orvalto::linalg::programming {

// Nothing when the input ends before the first constraint is complete.
std::optional<LinearProgram> type_linear_program();

enum class Correction : std::uint8_t { Objective = 1, Constraint, SignConditions, Quit };

// Offers corrections at the cursor until QUIT. True when any was chosen.
bool correct_linear_program(LinearProgram& program, Correction highlighted);

}  // namespace orvalto::linalg::programming
