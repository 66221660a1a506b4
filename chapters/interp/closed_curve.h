// A loop through all the points, each followed by the nearest one that is left.
#pragma once

#include <cstddef>

#include "chapters/interp/spline.h"

namespace orvalto::interp {

// The coordinates as splines over a parameter that is a whole number at each point. From 0 to
// `point_count` it runs once around, from the last point of the chain back to it.
struct ClosedCurve {
  CubicSpline x;
  CubicSpline y;
  std::size_t point_count = 0;
};

ClosedCurve chain_closed_curve(SortedPoints points);

}  // namespace orvalto::interp
