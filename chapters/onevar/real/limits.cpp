#include "chapters/onevar/real/limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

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

// Whether the argument of a tan or cot stays small on the rest of the way from w.
bool argument_bounded(const Approach& argument, Extended w) {
  constexpr Extended LARGEST_ARGUMENT = 50;
  const Extended onward = argument.retreat > 1 ? 0.1L : 10;
  Value last = argument.at(w);
  for (w *= onward; const Value next = argument.at(w); w *= onward) {
    last = next;
    if (!in_range(NEAREST_DISTANCE, 1 / NEAREST_DISTANCE, abs(w))) break;
  }
  return !last || abs(*last) <= LARGEST_ARGUMENT;
}

// False when a tan or cot runs through pole after pole on the way to the limit.
bool tangent_arguments_bounded(const Approach& approach, Extended w) {
  const std::string_view text = approach.f.compiled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != FunctionCode::Tan && text[at] != FunctionCode::Cot) continue;
    const std::string_view bracket = text.substr(at + 1, closing_bracket(text, at + 1) - at);
    const RealFunction argument{concat(bracket, FORMULA_END), approach.f.letter};
    if (!argument_bounded({argument, approach.origin, approach.retreat}, w)) return false;
  }
  return true;
}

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

bool stays_near(const Approach& approach, Extended w, Extended value) {
  constexpr Extended LARGEST_SWING = 0.01L;
  return std::ranges::all_of(close_samples(approach, w),
                             [&](Extended sample) { return abs(sample - value) < LARGEST_SWING; });
}

Value infinity_if_steady(const Approach& approach, Extended w, int direction) {
  return grows_steadily(approach, w, direction) ? direction * INFINITE_LIMIT : Value();
}

// Where three values lead if their differences shrink by a constant factor.
Value geometric_limit(Extended nearest, Extended middle, Extended farthest) {
  const Extended near_step = middle - nearest;
  const Extended ratio = (farthest - middle) / near_step;
  if (!(ratio > 1.001L)) return std::nullopt;
  return nearest - near_step / (ratio - 1);
}

// A function that changes only a little at w may still be far from its limit, as x^0.1 is near 0.
// Such a value is extrapolated, and dropped unless that gives the same from one step further back.
Value settled_value(const Approach& approach, Extended w) {
  constexpr Extended NEGLIGIBLE_CHANGE = 2e-4L;
  constexpr Extended NEGLIGIBLE_DISAGREEMENT = 5e-4L;
  constexpr Extended AGREEMENT = 0.01L;
  const Value f0 = approach.at(w);
  const Value f1 = approach.before(w, 1);
  const Value f2 = approach.before(w, 2);
  const Value f3 = approach.before(w, 3);
  if (!f0) return std::nullopt;
  if (!f1 || !f2 || !f3 || abs(*f1 - *f0) < NEGLIGIBLE_CHANGE) {
    return stays_near(approach, w, *f0) ? f0 : Value();
  }

  const Value limit = geometric_limit(*f0, *f1, *f2);
  const Value check = geometric_limit(*f1, *f2, *f3);
  if (!limit || !check) return std::nullopt;
  const Extended allowed = std::max(AGREEMENT * abs(*limit - *f0), NEGLIGIBLE_DISAGREEMENT);
  return abs(*limit - *check) < allowed ? limit : Value();
}

// ---- Towards a finite point ----

// Far from 0 a Real6 cannot come as close to the point.
Extended least_distance(Extended point) {
  return NEAREST_DISTANCE * std::max<Extended>(1, abs(point) / 10);
}

// The signed distance at which the evaluator first gives a moderate value.
Value nearest_defined_distance(const Approach& approach, Side side) {
  constexpr Extended LARGEST_VALUE = 1e20L;
  for (Extended w = sign_of(side) * least_distance(approach.origin);;) {
    w *= abs(w) < 0.001L ? 5 : 1.5L;
    const Value value = approach.at(w);
    if (abs(w) > FARTHEST_DISTANCE) return value ? w : Value();
    if (value && abs(*value) < LARGEST_VALUE) return w;
  }
}

Value finite_limit(const Approach& approach, Extended w) {
  constexpr Extended SLOWING_CHANGE = 0.003L;
  const Value nearest = approach.at(w);
  const Value r1 = approach.at(1.1L * w);
  const Value r2 = approach.at(1.2L * w);
  if (!nearest || !r1 || !r2) return std::nullopt;
  const Extended change = abs(*nearest - *r1);
  const bool slows_down = change <= abs(*r2 - *r1);
  const bool rests = change < (slows_down ? SLOWING_CHANGE : SMALL_CHANGE);
  return rests ? settled_value(approach, w) : Value();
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

// ---- Towards infinity ----

// The farthest point at which both the function and its slope have a value.
Value farthest_defined_point(const RealFunction& f, const RealFunction& slope, Side end) {
  for (Extended w = sign_of(end) * INFINITE_LIMIT; abs(w) >= NEAREST_TO_ORIGIN;) {
    w /= w > 500 ? 5 : 1.5L;
    if (f(w) && slope(w)) return w;
  }
  return std::nullopt;
}

// At w, 1.2 w, 1.4 w and, for the function, 1.6 w.
struct FarSamples {
  Extended w;
  std::array<Extended, 4> f;
  std::array<Extended, 3> d;

  bool level_off() const {
    constexpr Extended GENTLE_SLOPE = 0.015L;
    constexpr Extended NO_CHANGE = 1e-7L;
    constexpr Extended NO_CHANGE_OF_SLOPE = 1e-10L;
    const bool slows_down = abs(f[1] - f[2]) <= abs(f[0] - f[1]) &&
                            abs(f[3] - f[2]) <= abs(f[1] - f[2]) &&
                            abs(d[1] - d[2]) <= abs(d[0] - d[1]) && abs(d[2]) < GENTLE_SLOPE;
    return slows_down || (abs(f[3] - f[2]) < NO_CHANGE && abs(d[1] - d[2]) < NO_CHANGE_OF_SLOPE);
  }
};

std::optional<FarSamples> sample_up_to(const RealFunction& f, const RealFunction& slope,
                                       Extended farthest) {
  FarSamples samples{farthest / 1.6L, {}, {}};
  for (std::size_t i = 0; i < samples.f.size(); ++i) {
    const Extended at = samples.w * (1 + 0.2L * i);
    const Value value = f(at);
    const Value steepness = slope(at);
    if (!value || !steepness) return std::nullopt;
    samples.f[i] = *value;
    if (i < samples.d.size()) samples.d[i] = *steepness;
  }
  return samples;
}

// Goes on from `start` as far as the function itself is defined, and looks whether it has come to
// rest there.
Value resting_value(const Approach& approach, Extended start) {
  constexpr Extended FAR_ENOUGH = 1e13L;
  constexpr Extended NO_CHANGE = 1e-8L;
  Extended w = 3 * start;
  while (abs(w) <= FAR_ENOUGH && approach.at(w)) w *= 3;
  while (!approach.at(w) && abs(w) > abs(start)) w /= 1.1L;

  const Value last = approach.at(w);
  const Value g1 = approach.at(0.9L * w);
  const Value g2 = approach.at(0.8L * w);
  if (!last || !g1 || !g2) return std::nullopt;
  const Extended change = abs(*last - *g1);
  const bool slows_down = change <= abs(*g2 - *g1);
  const bool rests = change < (slows_down ? SMALL_CHANGE : NO_CHANGE);
  return rests ? settled_value(approach, w) : Value();
}

// Whether the slope keeps this sign from `start` outward, as far as it is defined.
bool slope_keeps_sign(const RealFunction& slope, Extended start, int sign) {
  constexpr Extended LEAST_SLOPE = 1e-20L;
  constexpr Extended FAR_ENOUGH = 1e8L;
  Extended at = start;
  for (Extended step = 10 * formula_sign(start);; step *= 2) {
    at += step;
    const Value steepness = slope(at);
    if (!steepness) return true;
    if (*steepness * sign < LEAST_SLOPE) return false;
    if (abs(at) > FAR_ENOUGH) return true;
  }
}

Value limit_from_far_samples(const Approach& approach, Side end) {
  const auto slope = approach.f.derivative();
  if (!slope) return std::nullopt;
  const Value farthest = farthest_defined_point(approach.f, *slope, end);
  if (!farthest) return std::nullopt;
  const auto samples = sample_up_to(approach.f, *slope, *farthest);
  if (!samples) return std::nullopt;

  if (samples->level_off()) {
    if (const Value limit = resting_value(approach, samples->w)) return limit;
  }
  const Extended last = samples->f.back();
  const int direction = last > samples->f.front() ? 1 : -1;
  if (samples->d.back() == 0 || last * direction < LEAST_UNBOUNDED_VALUE) return std::nullopt;
  if (!slope_keeps_sign(*slope, *farthest, direction * sign_of(end))) return std::nullopt;
  return infinity_if_steady(approach, *farthest, direction);
}

// Whether the outermost of these steps, which are listed from the farthest inward, keep growing.
bool picks_up_speed(std::span<const Extended> steps) {
  constexpr std::size_t STEPS = 3;
  if (steps.size() < STEPS) return false;
  const auto slackens = [](Extended outer, Extended inner) { return !(outer / inner > 1.1L); };
  const auto outermost = steps.first(STEPS);
  return std::ranges::adjacent_find(outermost, slackens) == outermost.end();
}

// Very far out a formula such as (1+1/x)^x yields rounding noise. This is the value on the farthest
// stretch where it has all but stopped changing.
Value plateau_value(const RealFunction& f, Side end) {
  constexpr Extended STEP = 1.2L;
  constexpr Extended FLAT = 1e-5L;
  constexpr int FLAT_STEPS = 3;
  std::vector<Extended> steps;
  Value farther;
  int flat_steps = 0;
  for (Extended w = INFINITE_LIMIT; w > NEAREST_TO_ORIGIN / 2; w /= STEP) {
    const Value value = f(sign_of(end) * w);
    const Extended step = value && farther ? *farther - *value : 0;
    if (step != 0) steps.push_back(step);
    flat_steps = step != 0 && abs(step) < FLAT ? flat_steps + 1 : 0;
    if (flat_steps == FLAT_STEPS) {
      // 2^x/x^10 is flat only because it is small, and takes off where its values end.
      const bool takes_off = abs(value.value_or(0)) < 100 * FLAT && picks_up_speed(steps);
      return takes_off ? Value() : farther;
    }
    farther = value;
  }
  return std::nullopt;
}

}  // namespace

Value one_sided_limit(const RealFunction& f, Real6 point, Side side) {
  const Approach approach{f, point, RETREAT};
  const Value w = nearest_defined_distance(approach, side);
  if (!w || !tangent_arguments_bounded(approach, *w)) return std::nullopt;

  const Extended nearest = approach.at(*w).value_or(0);
  if (abs(nearest) > HUGE_VALUE) {
    if (const Value limit = infinity_if_steady(approach, *w, formula_sign(nearest))) return limit;
  }
  if (const Value limit = finite_limit(approach, *w)) return limit;
  const int direction = nearest > approach.at(1.2L * *w).value_or(0) ? 1 : -1;
  if (steepens_towards_point(approach, *w, direction)) {
    return infinity_if_steady(approach, *w, direction);
  }
  // So close to the point the values may have been rounding noise.
  const Extended farther = 100 * *w;
  return abs(farther) < FARTHEST_DISTANCE / 100 ? finite_limit(approach, farther) : Value();
}

Value limit_at_infinity(const RealFunction& f, Side end) {
  constexpr Extended NOISE = 0.01L;
  const Approach approach{f, 0, 1 / RETREAT};
  if (!tangent_arguments_bounded(approach, sign_of(end) * NEAREST_TO_ORIGIN)) return std::nullopt;
  Value limit = limit_from_far_samples(approach, end);
  const Value plateau = plateau_value(f, end);
  if (!limit || (plateau && abs(*limit - *plateau) < NOISE)) limit = plateau;
  return limit;
}

Value value_off_poles(const RealFunction& f, Real6 point) {
  const Value value = f(point);
  if (!value || abs(*value) <= HUGE_VALUE || point == 0) return value;
  const Value beside = f(point * (1 + NEAREST_DISTANCE));
  return beside && abs(*beside) < abs(*value) / 100 ? Value() : value;
}

}  // namespace orvalto::real
