/*
 * Drops points whose x coincide, sorts the rest, and cuts leading parts as views into the caller's
 * data.
 */
#include "chapters/interp/points.h"

#include <algorithm>

namespace orvalto::interp {

void sort_interpolation_points(std::vector<DataPoint>& points) {
  std::vector<DataPoint> distinct;
  for (const DataPoint& point : points) {
    const auto coincides = [&](const DataPoint& other) { return Real6(point.x - other.x) == 0; };
    // Filtering before the sort lets the entered order decide which duplicate stays.
    if (std::ranges::none_of(distinct, coincides)) distinct.push_back(point);
  }
  std::ranges::sort(distinct, {}, [](const DataPoint& point) { return Extended{point.x}; });
  points = distinct;
}

SortedPoints first_points(SortedPoints points, std::size_t count) {
  return points.first(std::min(count, points.size()));
}

}  // namespace orvalto::interp
