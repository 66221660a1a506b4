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

// What is known of a typed point: that the stored number is the one typed, that it is only its
// rounding, as for 0.7 or pi/2, or neither, as for the end of an interval.
enum class PointReading : std::uint8_t { Unknown, Exact, Rounded };

// The value at a typed point. Nothing also where it is only an artefact of the rounding of the
// point: where it fits neither the values at the neighbouring Real6 points nor a limit from either
// side, as for ln(abs(sin(x))) at π, whose sine misses 0 by the rounding of π. A `Rounded` point
// stands for every point within its rounding, as 0.7 does: the value there is one only where f
// runs on across them, and ent(10*x) at 0.7 has none, as the jump lies among them. At an `Exact`
// point the value is the function's own wherever its digits hold, jump or not, as that of
// ent(x)+ent(-x) at 2.
Value value_at_point(const RealFunction& f, Real6 point,
                     PointReading reading = PointReading::Unknown);

// A bound on the error of the value at a point: the evaluator's rounding, what the rounding of π
// moves, and at a `Rounded` point what f changes across the rounding of the point. Infinity where
// the evaluator gives no bound.
Extended value_error(const RealFunction& f, Real6 point, PointReading reading);

// The value rounded to the digits that its error bound leaves; nothing where not even the first
// of them holds, as in sin(π*x) at 1E12, where the rounding of π moves the angle by about 1.
Value held_digits(Extended value, Extended error);

// Whether two one-sided limits that differ may differ only by the way they were approached: the
// difference of f across the point shrinks towards 0 with the distance. Across a jump it stays.
bool closes_gap(const RealFunction& f, Real6 point, Extended left, Extended right);

// The value at a point; nothing also where it is finite only because the point misses a pole by a
// rounding error, as π/2 does for 1/cos(x).
Value value_off_poles(const RealFunction& f, Real6 point);

}  // namespace orvalto::real
