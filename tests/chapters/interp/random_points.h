#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "chapters/interp/points.h"

namespace orvalto::interp {

// Sorted, from `first_x` on and about `step` apart, with y in -5..5 and weights in 0.01..100.
inline std::vector<DataPoint> random_points(std::mt19937& random, int count, Extended first_x = -3,
                                            Extended step = 1) {
  std::uniform_real_distribution<double> unit;
  std::vector<DataPoint> points;
  for (Extended x = first_x; count-- > 0; x += step * (0.5 + unit(random))) {
    points.push_back({x, 10 * unit(random) - 5, std::pow(10, 4 * unit(random) - 2)});
  }
  return points;
}

}  // namespace orvalto::interp
