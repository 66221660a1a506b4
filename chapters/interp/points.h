// The data of an interpolation or a fit.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/real6.h"

namespace orvalto::interp {

inline constexpr std::size_t MIN_INTERPOLATION_POINTS = 3;
inline constexpr std::size_t MAX_INTERPOLATION_POINTS = 100;

// The graph's first window reaches a fifth beyond the data, and the plot frame holds no end beyond
// 5e37: a farther coordinate could not be drawn.
inline constexpr Extended LARGEST_COORDINATE = 4e37L;
constexpr bool is_drawable(Extended coordinate) {
  return coordinate >= -LARGEST_COORDINATE && coordinate <= LARGEST_COORDINATE;
}

struct DataPoint {
  Real6 x;
  Real6 y;
  Real6 weight = 1;

  bool operator==(const DataPoint&) const = default;
};

// What every calculation takes: at least three points, as sort_interpolation_points leaves them.
using SortedPoints = std::span<const DataPoint>;

// Sorts by rising x. Of points whose x differ by nothing that a Real6 holds, the first stays.
void sort_interpolation_points(std::vector<DataPoint>& points);

// The first `count` points, or all if there are fewer.
SortedPoints first_points(SortedPoints points, std::size_t count);

}  // namespace orvalto::interp
