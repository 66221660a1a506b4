// Limits, found by walking towards the point and watching what the function does.
#pragma once

#include <cstdint>

#include "chapters/onevar/real/real_function.h"

namespace orvalto::real {

// Stands for infinity, with either sign.
inline constexpr Extended INFINITE_LIMIT = 5e36L;

// From which side a point is approached; for infinity, which end of the axis is meant.
enum class Side : std::int8_t { Left = -1, Right = 1 };

constexpr int sign_of(Side side) {
  return static_cast<int>(side);
}

// Nothing when no limit was found, which does not prove that there is none.
Value one_sided_limit(const RealFunction& f, Real6 point, Side side);
// `reach` tells how far out the samples that it could trust went.
Value limit_at_infinity(const RealFunction& f, Side end, Extended& reach);

// The value at a point; nothing also where it is finite only because the point misses a pole by a
// rounding error, as π/2 does for 1/cos(x).
Value value_off_poles(const RealFunction& f, Real6 point);

}  // namespace orvalto::real
