// What the function is at a point: its value, or else its limits, rounded for the reader.
#pragma once

#include <limits>
#include <string_view>

#include "chapters/onevar/real/limits.h"
#include "chapters/onevar/real/state.h"
#include "platform/text.h"

namespace orvalto::real {

inline constexpr Extended INFINITE_POINT = std::numeric_limits<Extended>::infinity();

// A point of the axis as the user gave it.
struct TypedPoint {
  std::string text;
  Extended value;  // may be +-INFINITE_POINT
  // Whether the value is the typed number only to its rounding, as for 0.7 or pi/2.
  bool rounded = false;
};

// "00" and "-00" are the two ends of the axis; nothing for any other text.
std::optional<TypedPoint> infinite_point(std::string_view text);

// Whether the stored point misses the number typed: the text is no plain decimal, or one that the
// stored value does not hold exactly.
bool is_rounded(std::string_view text, Real6 stored);

// One coordinate. A plain value, and a limit at infinity, stand on both sides.
struct CoordinateValue {
  bool is_limit = false;
  Value left;
  Value right;

  Value from(Side side) const { return side == Side::Left ? left : right; }
  bool found() const { return left || right; }
};

struct PointValues {
  CoordinateValue x;
  CoordinateValue y;
  // Whether one line tells it all; `left` holds the common values then.
  bool sides_agree = true;
};

// The values at a point, or the limits there. A `Rounded` point has a value only where the
// function runs on across its rounding. A value keeps only the digits that hold; where none does,
// it is nothing, though no limit was taken.
PointValues values_at(const RealFunctionState& state, Extended point,
                      PointReading reading = PointReading::Unknown);

}  // namespace orvalto::real
