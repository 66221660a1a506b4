// Which pixels make up a line. The work depends on the area only, not on how far the ends lie off.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/graphics.h"

namespace orvalto {

// Wide enough for any int coordinate plus the viewport's origin.
using Coordinate = std::int64_t;

// Both ends belong to it; it is empty when last < first.
struct PixelRange {
  Coordinate first;
  Coordinate last;

  bool holds(Coordinate at) const { return at >= first && at <= last; }
  PixelRange within(PixelRange limits) const {
    return {std::max(first, limits.first), std::min(last, limits.last)};
  }
};

inline PixelRange range_between(Coordinate a, Coordinate b) {
  return {std::min(a, b), std::max(a, b)};
}

struct PixelArea {
  PixelRange x{0, SCREEN_MAX_X};
  PixelRange y{0, SCREEN_MAX_Y};
};

// Calls visit(u, v) once for every u of the line that lies within `limits`; u is the coordinate
// along which the line is longer.
template <typename Visit>
void walk_longer_axis(Coordinate u1, Coordinate v1, Coordinate u2, Coordinate v2, PixelRange limits,
                      Visit visit) {
  // Always from the same end, so that a line covers the same pixels in both directions.
  if (u1 > u2) {
    std::swap(u1, u2);
    std::swap(v1, v2);
  }
  const double slope = u1 == u2 ? 0 : static_cast<double>(v2 - v1) / static_cast<double>(u2 - u1);
  const PixelRange range = PixelRange{u1, u2}.within(limits);
  for (Coordinate u = range.first; u <= range.last; ++u) {
    visit(u, v1 + std::lrint(slope * static_cast<double>(u - u1)));
  }
}

// Calls plot(x, y) for the pixels of a line within the area, and for some beside the area.
template <typename Plot>
void trace_line(Coordinate x1, Coordinate y1, Coordinate x2, Coordinate y2, LineStyle style,
                const PixelArea& area, Plot plot) {
  const int spread = style == LineStyle::Thick ? 1 : 0;
  if (std::abs(x2 - x1) >= std::abs(y2 - y1)) {
    walk_longer_axis(x1, y1, x2, y2, area.x, [&](Coordinate x, Coordinate y) {
      for (int offset = -spread; offset <= spread; ++offset) plot(x, y + offset);
    });
  } else {
    walk_longer_axis(y1, x1, y2, x2, area.y, [&](Coordinate y, Coordinate x) {
      for (int offset = -spread; offset <= spread; ++offset) plot(x + offset, y);
    });
  }
}

}  // namespace orvalto
