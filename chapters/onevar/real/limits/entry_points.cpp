// The limit engine's entry points: towards a point from one side, and towards either end.
#include "chapters/onevar/real/limits.h"

#include "chapters/onevar/real/limits/engine.h"

namespace orvalto::real {

using namespace limit_engine;

Value one_sided_limit(const RealFunction& f, Real6 point, Side side) {
  return limit_engine::walk_to_point({f, point, limit_engine::RETREAT}, side);
}

Value limit_at_infinity(const RealFunction& f, Side end, Extended& reach) {
  reach = 0;
  const Approach approach{f, 0, 1 / RETREAT};
  if (!tangent_arguments_bounded(approach, sign_of(end) * NEAREST_TO_ORIGIN)) return std::nullopt;
  RealFunction far = f;
  far.far = true;
  return limit_from_far_samples(far, end, reach);
}

}  // namespace orvalto::real
