// Steps that change all the unknowns together, and need no symbolic derivatives.
//
// A pattern search changes one unknown at a time. It crawls where the unknowns depend on each
// other, and it halts on a crease or a saddle, short of the minimum.
#pragma once

#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// A point and the objective there.
struct Trial {
  SearchPoint point;
  Extended value = 0;
};

// The point `length` times the direction away.
SearchPoint moved(SearchPoint point, const Vector& direction, Extended length);

// Moves to the point when the objective is lower there, by more than this part of its size.
bool take_if_better(const ManyVarState& state, Trial& best, SearchPoint point, Extended least_gain);

// For a regression or equations: up to so many damped Gauss-Newton steps, each of which is a gain.
// False when there was none.
bool descend(const ManyVarState& state, Trial& fit, int max_steps);

// For a function: short steps in random directions. False when none of them gains.
bool step_sideways(const ManyVarState& state, Trial& best);

}  // namespace orvalto::manyvar
