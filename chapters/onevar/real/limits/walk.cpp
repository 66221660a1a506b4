// The walk towards a finite point from one side, and what its samples tell.
#include "chapters/onevar/real/limits/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

// Two or three samples of an oscillating function can look like growth or like rest; a dozen do
// not. These are the values on about one step back from w, the nearest first.
std::vector<Extended> close_samples(const Approach& approach, Extended w) {
  constexpr int SAMPLES = 12;
  std::vector<Extended> samples;
  for (int i = 0; i <= SAMPLES; ++i) {
    if (const Value value = approach.before(w, 0.1L * i)) samples.push_back(*value);
  }
  return samples;
}

bool grows_steadily(const Approach& approach, Extended w, int direction) {
  const std::vector<Extended> samples = close_samples(approach, w);
  const auto falls_back = [direction](Extended nearer, Extended farther) {
    return (nearer - farther) * direction <= 0;
  };
  return std::ranges::adjacent_find(samples, falls_back) == samples.end();
}

// Also by a share of the value: a function near 5E10 that still climbs by a few units is large,
// but need not be unbounded.
Value infinity_if_steady(const Approach& approach, Extended w, int direction) {
  constexpr Extended LEAST_GROWTH = 1.005L;
  const Value nearest = approach.at(w);
  const Value farther = approach.before(w, 1);
  const bool grows = nearest && farther && *nearest * direction > LEAST_GROWTH * abs(*farther);
  return grows && grows_steadily(approach, w, direction) ? direction * INFINITE_LIMIT : Value();
}

// Far from 0 a Real6 cannot come as close to the point.
Extended least_distance(Extended point) {
  return NEAREST_DISTANCE * std::max<Extended>(1, abs(point) / 10);
}

// The signed distance at which the evaluator first gives a moderate value, or any value.
constexpr Extended LARGEST_VALUE = 1e20L;

Value nearest_defined_distance(const Approach& approach, Side side,
                               Extended largest = LARGEST_VALUE) {
  for (Extended w = sign_of(side) * least_distance(approach.origin);;) {
    w *= abs(w) < 0.001L ? 5 : 1.5L;
    const Value value = approach.at(w);
    if (abs(w) > FARTHEST_DISTANCE) return value ? w : Value();
    if (value && abs(*value) < largest) return w;
  }
}

// A pole with a small residue, as that of 1E-12/x, changes little, but more with every halving
// of the distance; a logarithm as much. A function that tends to a limit changes less. A change
// that is tiny beside the value may come from a point that misses the pole by a rounding, as π
// does for sin(x)/(x-π).
bool speeds_up_towards_point(const Approach& approach, Extended w) {
  constexpr Extended ROUNDING = 1e-3L;
  constexpr Extended NO_SLOWER = 0.99L;
  const Value nearest = approach.at(w);
  const Value twice = approach.at(2 * w);
  const Value four_times = approach.at(4 * w);
  if (!nearest || !twice || !four_times) return false;
  const Extended nearer = *nearest - *twice;
  const Extended farther = *twice - *four_times;
  const bool beyond_rounding = abs(nearer) > ROUNDING * abs(*nearest);
  return beyond_rounding && nearer * farther > 0 && abs(nearer) >= NO_SLOWER * abs(farther);
}

Value finite_limit(const Approach& approach, Extended w) {
  constexpr Extended SLOWING_CHANGE = 0.003L;
  const Value nearest = approach.at(w);
  const Value r1 = approach.at(1.1L * w);
  const Value r2 = approach.at(1.2L * w);
  if (!nearest || !r1 || !r2) return std::nullopt;
  const Extended change = abs(*nearest - *r1);
  const bool slows_down = change <= abs(*r2 - *r1);
  const bool rests = change < (slows_down ? SLOWING_CHANGE : SMALL_CHANGE) * rest_scale(*nearest);
  return rests && !speeds_up_towards_point(approach, w) ? settled_value(approach, w) : Value();
}

// Whether f runs away to direction * infinity towards the point: its slope has the matching sign
// and gets steeper.
bool steepens_towards_point(const Approach& approach, Extended w, int direction) {
  const auto slope = approach.f.derivative();
  if (!slope) return false;
  const int expected_sign = -direction * formula_sign(w);
  Extended distance = 1.2L * w;
  Extended nearer = 0;
  for (Extended step = 5 * w; abs(2 * step) < FARTHEST_DISTANCE; step *= 2) {
    distance += step;
    const Value farther = (*slope)(approach.origin + distance);
    if (farther && nearer != 0) {
      return *farther * expected_sign > 0 && nearer * expected_sign >= abs(*farther) &&
             approach.at(distance).value_or(0) * direction > LEAST_UNBOUNDED_VALUE;
    }
    nearer = farther.value_or(0);
  }
  return false;
}

// The walk to a moderate value passes over values beyond LARGEST_VALUE nearer the point. Those
// must still grow steadily for an infinite limit: exp((1-cos(10*x))/x^2) is 9E19 at 0.1 from 0
// and climbs steeply there, but comes to rest at e^50 nearer in.
Value confirmed_nearer(const Approach& approach, Side side, Extended w, Value limit) {
  if (!limit || abs(*limit) < INFINITE_LIMIT) return limit;
  const Value first = nearest_defined_distance(approach, side, INFINITE_LIMIT);
  if (!first || 2 * abs(*first) > abs(w)) return limit;
  return infinity_if_steady(approach, *first, formula_sign(*limit));
}

// The walk outward to the first moderate value, and what the values there tell; `reached` is
// how far it went.
Value walked_limit(const Approach& approach, Side side, Extended& reached) {
  const Value w = nearest_defined_distance(approach, side);
  reached = w ? abs(*w) : std::numeric_limits<Extended>::infinity();
  if (!w || !tangent_arguments_bounded(approach, *w)) return std::nullopt;

  // A value beyond HUGE_VALUE that has come to rest is a limit all the same, as 3E9*sin(x)/x is.
  const Extended nearest = approach.at(*w).value_or(0);
  if (const Value limit = finite_limit(approach, *w)) return limit;
  if (abs(nearest) > HUGE_VALUE) {
    const Value limit = infinity_if_steady(approach, *w, formula_sign(nearest));
    if (limit) return confirmed_nearer(approach, side, *w, limit);
  }
  const int direction = nearest > approach.at(1.2L * *w).value_or(0) ? 1 : -1;
  if (steepens_towards_point(approach, *w, direction)) {
    return confirmed_nearer(approach, side, *w, infinity_if_steady(approach, *w, direction));
  }
  // So close to the point the values may have been rounding noise.
  const Extended farther = 100 * *w;
  if (abs(farther) < FARTHEST_DISTANCE / 100) {
    if (const Value limit = finite_limit(approach, farther)) return limit;
  }
  return series_limit(approach, *w);
}

// A finite value that the dialog can show; beyond it, as for 1/x^5 at 1E-8, whose limit is 1E40,
// none.
Value shown_limit(Extended value) {
  constexpr Extended LARGEST_FINITE = 1e36L;
  return abs(value) < LARGEST_FINITE ? Value(value) : Value();
}

// Where the walk and the samples nearest the point disagree, the nearest samples hold, or else
// nothing does: the walk reads a limit from moderate values, which may lie beyond a pole, beside
// values that overflow nearer in, or where the digits of the evaluator run out.
Value judged(Value walked, Extended reached, const NearVerdict& near) {
  constexpr Extended AGREEMENT = 1e-3L;
  const bool infinite = walked && abs(*walked) >= INFINITE_LIMIT;
  if (reached > near.barrier) walked.reset();
  switch (near.kind) {
    case NearVerdict::Wave:
    case NearVerdict::Beyond: return std::nullopt;
    case NearVerdict::Rests:
      if (walked && !infinite &&
          abs(*walked - near.value) <= AGREEMENT * std::max<Extended>(1, abs(*walked))) {
        return walked;
      }
      return shown_limit(near.value);
    case NearVerdict::Grows: return near.value;
    case NearVerdict::Moves:
      if (walked && !infinite) return walked;
      break;
    case NearVerdict::Unknown:
      if (walked) return walked;
      break;
  }
  // Values that settle where the plain evaluator refuses them, as those of
  // (ln(1+100*x)-(100*x-5000*x^2))/x^3 on their way to 333333.33.
  return near.series ? shown_limit(*near.series) : Value();
}

}  // namespace

// Large values carry their rounding with them, as 1E10*(x^2-6.25)/(x-2.5) near 2.5 does: the
// changes that count as rest grow with the value.
Extended rest_scale(Extended value) {
  constexpr Extended RELATIVE_REST = 1e-7L;
  return std::max<Extended>(1, RELATIVE_REST * abs(value));
}

bool stays_near(const Approach& approach, Extended w, Extended value) {
  const Extended largest_swing = 0.01L * rest_scale(value);
  return std::ranges::all_of(close_samples(approach, w),
                             [&](Extended sample) { return abs(sample - value) < largest_swing; });
}

Value walk_to_point(const Approach& approach, Side side) {
  Extended reached = 0;
  const Value walked = walked_limit(approach, side, reached);
  const NearVerdict near = near_verdict(approach, side);
  const Value limit = judged(walked, reached, near);
  // Such limits are shown with all their digits, so these must hold: the samples nearest the
  // point tell how many do.
  if (limit && abs(*limit) >= LEAST_UNROUNDED_LIMIT && abs(*limit) < INFINITE_LIMIT) {
    return limit_digits_near(approach, side, *limit);
  }
  return limit;
}

}  // namespace orvalto::real::limit_engine
