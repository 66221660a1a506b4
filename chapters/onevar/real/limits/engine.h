// The pieces of the limit engine that its files share. Callers outside use limits.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "chapters/onevar/real/limits.h"
#include "engine/formula/formula.h"
#include "engine/formula/functions.h"

namespace orvalto::real::limit_engine {

// A function that gets beyond this, and is still growing, is unbounded.
constexpr Extended HUGE_VALUE = 1e9L;
// A function that is to pass for unbounded must have got at least this far.
constexpr Extended LEAST_UNBOUNDED_VALUE = 5;

// The walk towards a finite point stays between these distances.
constexpr Extended NEAREST_DISTANCE = 1e-9L;
constexpr Extended FARTHEST_DISTANCE = 0.1L;
// The walk towards infinity stays beyond this.
constexpr Extended NEAREST_TO_ORIGIN = 20;

// A function that changes by less than this between two samples may have come to rest.
constexpr Extended SMALL_CHANGE = 0.002L;

// The distance from a Real6 to the next one away from 0.
inline Extended real6_step(Extended at) {
  constexpr int FRACTION_BITS = 39;
  return at == 0 ? 0 : std::ldexp(1.0L, std::ilogb(at) - FRACTION_BITS);
}

// The way to a limit: the point at the distance w is origin + w, and multiplying w by `retreat`
// leads away from the limit.
struct Approach {
  const RealFunction& f;
  Extended origin;
  Extended retreat;

  Value at(Extended w) const { return f(origin + w); }
  // So many steps back from w.
  Value before(Extended w, Extended steps) const { return at(w * std::pow(retreat, steps)); }
};

constexpr Extended RETREAT = 1.5L;

// The samples towards infinity: from FIRST_FAR_POINT outward, each this many times as far as the
// one before, and never fewer than so many of them where the function is defined.
constexpr Extended FAR_STEP = 2;
// Near enough for exp(x^2), which overflows before 10.
constexpr Extended FIRST_FAR_POINT = 1;
constexpr int FEWEST_FAR_SAMPLES = 12;
// The decisions look at so many of the outermost samples that can be trusted.
constexpr std::size_t OUTER_WINDOW = 6;
constexpr std::size_t LEAST_TRUSTED_SAMPLES = 6;

// A limit is taken as found when the evidence agrees to within this, relative for large values.
constexpr Extended LIMIT_TOLERANCE = 1e-4L;
constexpr Extended RELATIVE_LIMIT_TOLERANCE = 1e-10L;

inline Extended limit_tolerance(Extended value) {
  return std::max(LIMIT_TOLERANCE, RELATIVE_LIMIT_TOLERANCE * std::abs(value));
}

struct FarSample {
  Extended at;
  Extended value;
  // How far the values scatter within a few thousandths of `at`, and by how much they miss the
  // straight line between the outermost of them: rounding noise, or a wave.
  Extended scatter = 0;
  Extended roughness = 0;
  // How much the value moves with the rounding of π.
  Extended pi_shift = 0;
  // The bound on its rounding error.
  Extended error = 0;
};

// The samples from where f is defined without a gap out to the farthest point where it is defined.
// Beyond that point the evaluator gives no value: the number domain ends, or too few digits of a
// difference or a quotient of huge values are left. That is no sign of a pole.
struct FarSamples {
  std::vector<FarSample> samples;
  // Why f has no value beyond the last sample; None where that is the farthest point.
  FarFailure end = FarFailure::None;
};

// A growth that fades: its pace, the growth of a logarithm against that of ln(x), falls from step
// to step at least as a power of x does. x/sqrt(x^2+10*x) closes in on 1 so, and
// 1E6*(1+100/x)^x on 1E6*e^100; x^5*ln(x) and 1E38*ln(x) grow on.
struct FadingWatch {
  static constexpr Extended FADING_POWER = 0.2L;
  Extended pace_before = 0;
  int steps = 0;
  bool fading = true;

  void add(Extended growth, Extended stride) {
    const Extended pace = std::max<Extended>(growth, 0) / stride;
    // A growth that has stopped has faded for good.
    if (steps > 0 && pace_before > 0) {
      fading = fading && std::log(pace_before / pace) >= FADING_POWER * stride;
    }
    pace_before = pace;
    ++steps;
  }
  bool faded() const { return steps > 1 && fading; }
};

// ---- The walk towards a finite point ----

// What the samples nearest the point, in the far mode of the evaluator, tell of f there.
struct NearVerdict {
  // Beyond: the values grow beyond the number domain, towards a value there, not to infinity.
  enum Kind : std::uint8_t { Unknown, Rests, Grows, Beyond, Moves, Wave } kind = Unknown;
  // Where the values rest, or infinity with the sign of the growth.
  Extended value = 0;
  // Where values that move lead, by Richardson's extrapolation, with the digits that hold.
  Value series;
  // Beyond this distance the way crosses a pole or a gap in the domain.
  Extended barrier = std::numeric_limits<Extended>::infinity();
};
NearVerdict near_verdict(const Approach& approach, Side side);

// The one-sided limit on the way that `approach` leads.
Value walk_to_point(const Approach& approach, Side side);

// Large values carry their rounding with them: the changes that count as rest grow with the value.
Extended rest_scale(Extended value);
// Whether all samples on about one step back from w lie near the value.
bool stays_near(const Approach& approach, Extended w, Extended value);

// ---- The digits of a limit that hold ----

// Below this the shown limits are rounded to a few decimals; from here on all digits would show.
constexpr Extended LEAST_UNROUNDED_LIMIT = 200000;

// A bound on the error of `limit` from samples that lead to it, the nearest to the limit first,
// each with the bound on its own rounding error: the best that any four samples in a row allow,
// where they rest within their noise or their steps shrink as a geometric series does, whose rest
// the two ratios of the steps tell; and the same again for where those rests lead. Infinity where
// no samples allow a bound.
Extended limit_error(std::span<const Extended> values, std::span<const Extended> errors,
                     Extended limit);
// The limit with only the digits that the samples leading to it hold, or nothing where its units
// do not hold among the digits shown without an exponent: 333333330 would claim them. Between
// about 5E6 and 2E9 only whole numbers show.
Value held_limit_digits(Extended limit, Extended error);
// The same for a limit at a point, from the samples nearest it.
Value limit_digits_near(const Approach& approach, Side side, Extended limit);

// ---- Extrapolations ----

// The value at w, or its extrapolation where it still changes; nothing where the two disagree.
Value settled_value(const Approach& approach, Extended w);
// Richardson's extrapolation from the values near the point, for f a power series in the distance.
Value series_limit(const Approach& approach, Extended w);
// Richardson's estimates from values at distances that grow by `factor`, the nearest first: the
// m-th cancels the first m powers of the distance.
std::vector<Extended> richardson_diagonal(std::span<const Extended> values, Extended factor);
// The differences between neighbouring samples, the outermost last.
std::vector<Extended> steps_of(std::span<const FarSample> samples);
// Whether the values move one way in ever smaller steps; `ratio` the largest quotient of two.
bool approaches_monotonically(std::span<const Extended> steps, Extended& ratio);
// What is left to come beyond the last step if steps shrink no slower than by `ratio`.
Extended remaining_rise(Extended last_step, Extended ratio);
// What steps of one sign still add if they go on shrinking as they have; infinity where not.
Extended rise_to_come(std::span<const Extended> steps);
// A limit beyond the samples, by a rule that fits the way they approach it.
Value extrapolated_value(const RealFunction& f, std::span<const FarSample> window);

// ---- The samples far out ----

// How much the value at a point moves when the stored π moves to its neighbours.
Extended sensitivity_to_pi(const RealFunction& f, Extended at);
// f far out, with the bound on its rounding error, and the value of an overflow kept.
BoundedValue far_value(const RealFunction& f, Extended at);
// The samples from where f is defined without a gap out to the farthest point where it is.
FarSamples outer_samples(const RealFunction& f, Side end);
// How many of the samples, from the first on, lie within their rounding noise.
std::size_t trusted_count(std::span<const FarSample> samples);
// The points of the grid beyond the last sample, out to the farthest.
std::vector<Extended> onward_points(const FarSample& last, Side end);
// The limit that the far samples give, or nothing; `reach` as for limit_at_infinity.
Value limit_from_far_samples(const RealFunction& f, Side end, Extended& reach);

// ---- Waves ----

// False when a tan or cot runs through pole after pole on the way to the limit.
bool tangent_arguments_bounded(const Approach& approach, Extended w);
// Whether a wave that the samples see beyond their rounding errors fails to die down.
bool wave_persists(std::span<const FarSample> samples);

// ---- The shares of sums ----

// Infinity, unless a smaller term of a sum gains on a larger one over the samples and beyond.
Value unless_overtaken(const RealFunction& f, std::span<const FarSample> window, Value limit,
                       bool reaches_farthest, Side end);
// Whether a term of a sum too small to be seen yet gains on the rest fast enough to show.
bool unseen_term_grows(const RealFunction& f, std::span<const FarSample> window);
// Whether an exponential that is 0 below the far range at the samples climbs back towards it.
bool hidden_exponential_returns(const RealFunction& f, std::span<const FarSample> window);

}  // namespace orvalto::real::limit_engine
