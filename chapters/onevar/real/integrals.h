// The definite integral of y by x, proper or improper.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chapters/onevar/real/state.h"
#include "chapters/onevar/real/values.h"
#include "engine/numeric/simpson.h"

namespace orvalto::real {

enum class IntegralOutcome : std::uint8_t { Obtained, Divergent, Impossible, BrokenOff };

struct Integral {
  IntegralOutcome outcome = IntegralOutcome::Impossible;
  Extended value = 0;
  // A bound is infinite, or the function is undefined there.
  bool improper = false;
  // The integrand was nowhere negative.
  bool is_area = false;
  // Of a proper integral, as far as the estimates tell it.
  Extended error = 0;

  bool obtained() const { return outcome == IntegralOutcome::Obtained; }
  // An improper integral is only good to 1/30.
  Real6 rounded() const;
};

// An infinite interval is integrated in up to three parts, numbered from 0.
struct IntegralPart {
  int number = 0;
  std::string bounds;  // "-1, 1"; empty when there are no other parts
};
using ShowEstimate = std::function<void(const IntegralPart&, Extended)>;

// From a to the greater b. The estimates of an improper integral are handed to `show_estimate`.
Integral integrate(const RealFunctionState& state, const TypedPoint& a, const TypedPoint& b,
                   const ShowEstimate& show_estimate = {});

// The points inside (a, b) next to which ent, sgn or bo in f change their value, or the argument of
// abs its sign; none when there are too many to integrate piece by piece.
std::vector<Extended> step_points(const RealFunction& f, Extended a, Extended b);

// A stored point a step or two from `at` towards `towards`: there a step function at `at` has the
// value of that side.
Real6 nudged(Real6 at, Extended towards);

// Whether f holds ent, sgn, bo or abs.
bool has_steps(const RealFunction& f);

// What the last estimates of Simpson's rule say of the error of the last: nothing where they did
// not settle well enough to leave a digit. Estimates that fail to meet the tolerance as the grids
// fill up, as where the integrand has corners, still tell how many digits hold.
Value integration_error(const SimpsonResult& result);

// Simpson's rule with the limits for a proper integral.
SimpsonResult integrate_properly(const Integrand& f, Extended a, Extended b);
// The same for several integrands over one set of samples.
std::vector<SimpsonResult> integrate_properly(const Integrands& f, std::size_t count, Extended a,
                                              Extended b);
// The same over the pieces between the steps (of step_points), each up to the value next to its
// ends.
SimpsonResult integrate_between_steps(const Integrand& f, Extended a, Extended b,
                                      std::span<const Extended> steps);
std::vector<SimpsonResult> integrate_between_steps(const Integrands& f, std::size_t count,
                                                   Extended a, Extended b,
                                                   std::span<const Extended> steps);

// A change of variable: place(s) runs from a to b as s does, but starts and stops at rest. That
// takes the edge off a pole or a vertical tangent at an end.
struct Easing {
  Extended a;
  Extended b;

  Extended place(Extended s) const { return a + (b - a) * part(s) * part(s) * (3 - 2 * part(s)); }
  Extended speed(Extended s) const { return 6 * part(s) * (1 - part(s)); }
  Extended part(Extended s) const { return (s - a) / (b - a); }
};

// The step of the difference quotients in integrands.
inline constexpr Extended SLOPE_STEP = 1e-5L;

}  // namespace orvalto::real
