// Steps that change all the unknowns together. The symbolic derivatives serve where there are some.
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
  // A regression's residuals, where they are known: they hold only while `residuals_at` is the
  // point.
  Vector residuals;
  SearchPoint residuals_at;
};

// The point `length` times the direction away.
SearchPoint moved(SearchPoint point, const Vector& direction, Extended length);

// Moves to the point when the objective is lower there, by more than this part of its size.
bool take_if_better(const ManyVarState& state, Trial& best, SearchPoint point, Extended least_gain);

// Damped Gauss-Newton steps (after Levenberg and Marquardt) for a regression or equations: each
// coefficient is scaled by its own slopes, and the damping grows where a step fails and shrinks
// where the linear model proves good. The damping is kept from one step to the next.
class ValleySteps {
 public:
  explicit ValleySteps(const ManyVarState& state);

  // One step that lowers the objective. False when no damping finds one: at a minimum, as far as
  // the numbers tell.
  bool step(Trial& fit);

 private:
  bool step_by_deviance(Trial& fit);
  void start_afresh();
  void polish(Trial& fit) const;

  const ManyVarState& state_;
  Extended damping_ = 0;
  Extended growth_ = 0;
};

// A coefficient that has run out onto a plateau, where the model no longer depends on it (as on v
// where exp(-v*x) is 0 for all the points), is halved or doubled until the objective falls. False
// when that frees none of them.
bool bring_back_from_plateau(const ManyVarState& state, Trial& fit);

// Whether a regression's residuals stand square to the change of the model with each coefficient,
// as they do at a minimum, or are mere rounding. Where a search ends elsewhere, or where the model
// does not change with a coefficient at all, it was stopped by the range of numbers.
bool is_stationary(const ManyVarState& state, const SearchPoint& point);

// Whether the residuals are no more than rounding noise of the observed values.
bool is_exact_fit(const ManyVarState& state, const SearchPoint& point);

// Up to so many of these steps. False when there was none.
bool descend(const ManyVarState& state, Trial& fit, int max_steps);

// A fit may halt at the edge of where its model has values, as where the argument of exp would pass
// its limit, although the deviance still falls along that edge. The edge is found along each
// coordinate, and a damped step square to its normal is tried. False where there is no edge near
// or that step gains nothing.
bool step_along_edge(const ManyVarState& state, Trial& fit);

// Where the gradient jumps, as on the crease of abs(x-y), a search halts although the objective
// still falls along the crease. Of the gradients sampled around the point, the shortest mixture
// points along it; a step against that mixture is tried. False without derivatives or a gain.
bool step_along_crease(const ManyVarState& state, Trial& best);

// A search may halt where the objective is level but curves down in some direction, as on a saddle
// of a sum of squares, where a symmetry of the equations keeps every step on a plane. The curvature
// is taken from differences, and a step is tried along each direction in which it is negative.
// False where it curves down nowhere, or where such a step gains nothing.
bool step_off_saddle(const ManyVarState& state, Trial& best);

// Short steps in random directions. False when none of them gains.
bool step_sideways(const ManyVarState& state, Trial& best);

}  // namespace orvalto::manyvar
