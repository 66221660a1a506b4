// The picture of a solved program in two variables.
#pragma once

#include "chapters/linalg/programming/problem.h"

namespace orvalto::linalg::programming {

// Draws over what is there: the axes, the constraints, the objective's level line with the optimum
// or with arrows towards better values, the legend, and the feasible region. False when that last
// step was broken off with ESC.
bool draw_program(const LinearProgram& program);

// The picture with its keys, from the text screen and back to it. A p or q that is changed there
// stays in force, and the program is solved for it.
void show_program_graph(LinearProgram& program);

}  // namespace orvalto::linalg::programming
