// The numerical solution of F(z) = 0 by a pattern search in x and y.
#pragma once

#include <functional>
#include <optional>

#include "complex/calculation.h"

namespace orvalto::zeta {

struct SolverState {
  Calculation equation;
  Complex point;
  // F at the point; nothing when that is out of range.
  std::optional<Complex> value;
  // Whether the last search was stopped while it still gained.
  bool running = false;
};

void start_solver_at(SolverState& solver, Complex point);
// At the best of some hundred random points, or near 0 when F is large at all of them.
void start_solver_at_random(SolverState& solver);

// Searches from the solver's point until nothing more is gained. `go_on` is told the count of
// moves after each exploration, with the state up to date, and may stop the search.
void iterate_solver(SolverState& solver, const std::function<bool(int)>& go_on);

// Whether |Re F| + |Im F| is at most 3e-5 at the point because F has a zero there, and not because
// it is small all around, as exp(z) is far to the left.
bool is_solved(const SolverState& solver);

}  // namespace orvalto::zeta
