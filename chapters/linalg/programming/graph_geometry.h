// Where the lines and the feasible points of a program in two variables lie.
#pragma once

#include <optional>

#include "chapters/linalg/programming/simplex.h"
#include "kit/plot/curve_pen.h"

namespace orvalto::linalg::programming {

// Holds the origin, the points where the constraints' lines meet each other or an axis, and a
// margin.
PlotRanges fit_program_window(const NumericProgram& program);

// The part of the constraint's line that lies in the frame. Nothing when it passes outside, or when
// both coefficients are too small to give a line.
std::optional<Segment> line_in_frame(const Constraint& constraint, const PlotRanges& window);

// The angle on the screen, clockwise from the right, at which the objective improves fastest.
Extended improving_direction(const NumericProgram& program, const PlotRanges& window);

bool is_feasible(const NumericProgram& program, Extended x1, Extended x2);

}  // namespace orvalto::linalg::programming
