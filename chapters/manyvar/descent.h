// Steps along the valleys of a regression or a system of equations.
//
// A pattern search changes one unknown at a time. It crawls where the unknowns depend on each
// other, and on a sum of absolute differences it halts at the first crease, short of the minimum.
// Damped Gauss-Newton steps change them together, and need no symbolic derivatives either.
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

// Takes up to so many steps, each of which is a gain. False when there was none.
bool descend(const ManyVarState& state, Trial& fit, int max_steps);

}  // namespace orvalto::manyvar
