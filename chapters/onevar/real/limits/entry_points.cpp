// The limit engine's entry points: towards a point from one side, and towards either end.
#include "chapters/onevar/real/limits.h"

#include "chapters/onevar/real/limits/engine.h"

#include <cmath>
#include <vector>

namespace orvalto::real {

using namespace limit_engine;
using std::abs;

Value one_sided_limit(const RealFunction& f, Real6 point, Side side) {
  return limit_engine::walk_to_point({f, point, limit_engine::RETREAT}, side);
}

Value limit_at_infinity(const RealFunction& f, Side end, Extended& reach) {
  reach = 0;
  const Approach approach{f, 0, 1 / RETREAT};
  if (!tangent_arguments_bounded(approach, sign_of(end) * NEAREST_TO_ORIGIN)) return std::nullopt;
  RealFunction far = f;
  far.far = true;
  const Value limit = limit_from_far_samples(far, end, reach);
  // Such limits are shown with all their digits, so these must hold.
  if (!limit || abs(*limit) < LEAST_UNROUNDED_LIMIT || abs(*limit) >= INFINITE_LIMIT) return limit;
  const FarSamples samples = outer_samples(far, end);
  std::vector<Extended> values;
  std::vector<Extended> errors;
  // The outermost first: those lie nearest the limit. Every other sample, so that a step of 1/x
  // shrinks by half from one to the next.
  for (auto sample = samples.samples.rbegin(); sample < samples.samples.rend(); sample += 2) {
    values.push_back(sample->value);
    errors.push_back(sample->error + sample->scatter);
  }
  return held_limit_digits(*limit, limit_error(values, errors, *limit));
}

}  // namespace orvalto::real
