// Cubic splines with natural ends: through the points, or near them as their weights ask.
#pragma once

#include <optional>
#include <vector>

#include "chapters/interp/points.h"

namespace orvalto::interp {

// a + b*t + c*t^2 + d*t^3 with t = x - start.
struct SplinePiece {
  Extended start = 0;
  Extended a = 0;
  Extended b = 0;
  Extended c = 0;
  Extended d = 0;

  Extended value(Extended x) const {
    const Extended t = x - start;
    return ((d * t + c) * t + b) * t + a;
  }
};

// One piece for each point. The last is the straight line that goes on to the right.
using CubicSpline = std::vector<SplinePiece>;

CubicSpline natural_spline(SortedPoints points);

// The spline with the least sum of weight * deviation^2 and the integral of S''^2. Nothing when
// some points lie so much closer together than the others that its equations cannot be solved.
std::optional<CubicSpline> fit_smoothing_spline(SortedPoints points);

// Outside the data the spline goes on along its tangents.
Extended spline_value(const CubicSpline& spline, Extended x);

}  // namespace orvalto::interp
