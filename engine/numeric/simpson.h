// Simpson's rule, with the number of subintervals doubled until the estimate settles.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/real6.h"

namespace orvalto {

// The value at a point, or nothing where the function is not defined.
using Integrand = std::function<std::optional<Extended>(Extended)>;
// Several values at a point, written into `values`; false where they are not defined.
using Integrands = std::function<bool(Extended, std::span<Extended> values)>;

struct SimpsonLimits {
  // Converged: more than min_intervals, and a doubling changed the estimate by less than this.
  Extended tolerance = 1e-4L;
  // Not converged: more subintervals than this.
  int max_intervals = 1'050'000;
  // Divergent: more than 32000 subintervals, and a doubling still changed the estimate by more.
  Extended divergent_change = std::numeric_limits<Extended>::infinity();
  int min_intervals = 8;
  // Up to this many subintervals an estimate that settled is confirmed off the grid: two grids can
  // agree because both miss an oscillation.
  int confirmed_up_to = 4096;
  // When above 0, an integrand that diverges is given a second chance: it ends as a run of its
  // own with the default limits and the tolerance max(tolerance, this * |estimate|) would, where
  // that converges or is broken off, and as divergent otherwise. It goes on over the shared
  // samples instead of starting again.
  Extended patient_tolerance_per_value = 0;
};

enum class SimpsonOutcome { Converged, NotConverged, Divergent, Undefined, BrokenOff };

struct SimpsonResult {
  SimpsonOutcome outcome = SimpsonOutcome::NotConverged;
  Extended value = 0;   // the last estimate; a result only when converged
  Extended change = 0;  // by how much the last doubling changed it

  bool converged() const { return outcome == SimpsonOutcome::Converged; }
};

// The integral from a to b (in either order). Every estimate is handed to `show_estimate`, if
// there is one. ESC breaks off. An integrand that oscillates in step with the grid, as x*sin(8*x)
// does on [-pi, pi], is noticed and refined further.
SimpsonResult simpson_with_doubling(const Integrand& f, Extended a, Extended b,
                                    const SimpsonLimits& limits,
                                    const std::function<void(Extended)>& show_estimate = {});
// The same for `count` integrands over one set of samples: each one ends as it would on its own,
// but a point is evaluated once for all of them. A point where they are not defined fails all that
// are still open.
std::vector<SimpsonResult> simpson_with_doubling(const Integrands& f, std::size_t count, Extended a,
                                                 Extended b, const SimpsonLimits& limits);

}  // namespace orvalto
