/*
 * Orders the points into a chain and lays two splines through it, one for x and one for y, over a
 * common parameter that counts the points.
 */
#include "chapters/interp/closed_curve.h"

#include <algorithm>

namespace orvalto::interp {
namespace {

using Chain = std::vector<DataPoint>;

Chain nearest_neighbour_chain(SortedPoints points) {
  Chain chain(points.begin(), points.end());
  for (auto next = chain.begin() + 1; next != chain.end(); ++next) {
    const DataPoint from = *std::prev(next);
    const auto squared_distance = [&from](const DataPoint& to) {
      return (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
    };
    // The search begins at `next`, so points already placed are not candidates. The swap keeps the
    // rest behind it for later rounds.
    std::iter_swap(next, std::ranges::min_element(next, chain.end(), {}, squared_distance));
  }
  return chain;
}

// The spline runs one point beyond the loop on either side, so that its straight ends are not seen.
CubicSpline periodic_spline(const Chain& chain, Real6 DataPoint::*coordinate) {
  const int count = static_cast<int>(chain.size());
  std::vector<DataPoint> knots;
  for (int t = -1; t <= count + 1; ++t) {
    // With 4 points, t = -1, 0, 1, 4, 5 take chain[2], [3], [0], [3], [0]. Adding `count` keeps
    // the index from becoming negative at t = -1.
    knots.push_back({t, chain[(t - 1 + count) % count].*coordinate});
  }
  return natural_spline(knots);
}

}  // namespace

ClosedCurve chain_closed_curve(SortedPoints points) {
  const Chain chain = nearest_neighbour_chain(points);
  return {periodic_spline(chain, &DataPoint::x), periodic_spline(chain, &DataPoint::y),
          chain.size()};
}

}  // namespace orvalto::interp
