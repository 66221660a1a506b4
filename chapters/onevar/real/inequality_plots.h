// The pictures of a solution set. Both follow the user's keys, then return to the text screen.
#pragma once

#include <span>

#include "chapters/onevar/real/propositions.h"

namespace orvalto::real {

// Inequalities in x alone: marks along a line.
void show_solution_line(std::span<const Proposition> propositions, Range interval);

// The region of the inequalities and the curves of the equations.
void draw_inequality_region(std::span<const Proposition> propositions, Range interval);

// One picture of the latter, inside the frame that stands on the screen.
void draw_solution_set(std::span<const Proposition> propositions);

}  // namespace orvalto::real
