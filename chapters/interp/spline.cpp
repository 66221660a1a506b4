#include "chapters/interp/spline.h"

#include <algorithm>
#include <array>

namespace orvalto::interp {
namespace {

using Numbers = std::vector<Extended>;

// The equation of one inner point for the coefficients c. The system is symmetric, so only the
// diagonal entry and the two to its right are kept.
struct BandRow {
  std::array<Extended, 3> entries{};
  Extended right_side = 0;
};
// Indexed like the points. The first and the last row are no equations: there c is 0.
using BandSystem = std::vector<BandRow>;

// A pivot that has shrunk to this fraction of its entry has hardly a sure digit left.
constexpr Extended LEAST_PIVOT_SHARE = 1e-15L;

Extended width(SortedPoints points, std::size_t i) {
  return points[i + 1].x - points[i].x;
}

Numbers ordinates(SortedPoints points) {
  Numbers y;
  for (const DataPoint& point : points) y.push_back(point.y);
  return y;
}

// By how much the slope of the polygon with these heights changes at point i. It comes in and
// leaves level.
Extended slope_change(SortedPoints points, const Numbers& heights, std::size_t i) {
  const auto slope = [&](std::size_t k) {
    return (heights[k + 1] - heights[k]) / width(points, k);
  };
  return (i + 1 < points.size() ? slope(i) : 0) - (i > 0 ? slope(i - 1) : 0);
}

// Says that the first derivative is continuous.
BandSystem interpolation_system(SortedPoints points) {
  const Numbers y = ordinates(points);
  BandSystem system(points.size());
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    system[i].entries = {2 * (width(points, i - 1) + width(points, i)), width(points, i), 0};
    system[i].right_side = 3 * slope_change(points, y, i);
  }
  return system;
}

// The fit passes each point at a distance of 2 * slope_change(c) / weight, which brings the c of
// the neighbours' neighbours into every equation.
void add_smoothing_terms(BandSystem& system, SortedPoints points) {
  const auto give = [&](std::size_t i) { return 6 / points[i].weight; };
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const Extended left = 1 / width(points, i - 1);
    const Extended right = 1 / width(points, i);
    const Extended next = i + 2 < points.size() ? 1 / width(points, i + 1) : 0;
    auto& entries = system[i].entries;
    entries[0] += give(i - 1) * left * left + give(i) * (left + right) * (left + right) +
                  give(i + 1) * right * right;
    entries[1] -= give(i) * (left + right) * right + give(i + 1) * right * (right + next);
    entries[2] += give(i + 1) * right * next;
  }
}

// The systems are positive definite, so no rows need be exchanged.
BandSystem eliminated(BandSystem system) {
  const std::size_t last = system.size() - 1;
  for (std::size_t i = 1; i < last && system[i].entries[0] > 0; ++i) {
    const BandRow& pivot_row = system[i];
    for (std::size_t below = 1; below <= 2 && i + below < last; ++below) {
      const Extended factor = pivot_row.entries[below] / pivot_row.entries[0];
      BandRow& row = system[i + below];
      for (std::size_t k = below; k <= 2; ++k)
        row.entries[k - below] -= factor * pivot_row.entries[k];
      row.right_side -= factor * pivot_row.right_side;
    }
  }
  return system;
}

bool pivots_are_sure(const BandSystem& system, const BandSystem& reduced) {
  return std::ranges::equal(system, reduced, [](const BandRow& before, const BandRow& after) {
    return after.entries[0] >= LEAST_PIVOT_SHARE * before.entries[0];
  });
}

Numbers substitute_back(const BandSystem& reduced) {
  Numbers c(reduced.size() + 1);
  for (std::size_t i = reduced.size() - 2; i > 0; --i) {
    const auto& [entries, right_side] = reduced[i];
    c[i] = (right_side - entries[1] * c[i + 1] - entries[2] * c[i + 2]) / entries[0];
  }
  c.pop_back();
  return c;
}

CubicSpline spline_b_and_d(SortedPoints points, const Numbers& a, const Numbers& c) {
  CubicSpline spline;
  Extended end_slope = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Extended h = width(points, i);
    const Extended b = (a[i + 1] - a[i]) / h - h * (2 * c[i] + c[i + 1]) / 3;
    spline.push_back({points[i].x, a[i], b, c[i], (c[i + 1] - c[i]) / (3 * h)});
    end_slope = b + h * (c[i] + c[i + 1]);
  }
  spline.push_back({points.back().x, a.back(), end_slope});
  return spline;
}

}  // namespace

CubicSpline natural_spline(SortedPoints points) {
  const Numbers c = substitute_back(eliminated(interpolation_system(points)));
  return spline_b_and_d(points, ordinates(points), c);
}

std::optional<CubicSpline> fit_smoothing_spline(SortedPoints points) {
  BandSystem system = interpolation_system(points);
  add_smoothing_terms(system, points);
  const BandSystem reduced = eliminated(system);
  if (!pivots_are_sure(system, reduced)) return std::nullopt;
  const Numbers c = substitute_back(reduced);
  Numbers a = ordinates(points);
  for (std::size_t i = 0; i < a.size(); ++i)
    a[i] -= 2 * slope_change(points, c, i) / points[i].weight;
  return spline_b_and_d(points, a, c);
}

Extended spline_value(const CubicSpline& spline, Extended x) {
  const SplinePiece& first = spline.front();
  if (x <= first.start) return first.a + first.b * (x - first.start);
  return std::prev(std::ranges::upper_bound(spline, x, {}, &SplinePiece::start))->value(x);
}

}  // namespace orvalto::interp
