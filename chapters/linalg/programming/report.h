// The listings of a linear program and of its result. They write to PrintFile, which the caller
// opens and closes.
#pragma once

#include "chapters/linalg/programming/problem.h"

namespace orvalto::linalg::programming {

// With the values of the parameters that are in use.
void list_linear_program(const LinearProgram& program);

void list_linear_program_results(const LinearProgram& program);

}  // namespace orvalto::linalg::programming
