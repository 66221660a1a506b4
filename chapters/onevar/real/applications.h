// What else a proper integral tells: lengths, centres, and the solid of revolution about the x
// axis.
#pragma once

#include "chapters/onevar/real/integrals.h"

namespace orvalto::real {

// A value and a bound on its error, as far as the integration tells it.
struct Estimate {
  Extended value;
  Extended error = 0;

  operator Extended() const { return value; }  // NOLINT(google-explicit-constructor)
};
using Measure = std::optional<Estimate>;

// Whatever could not be calculated is missing. A curve, and a function with negative values, have
// an arc length only.
struct Applications {
  Measure arc_length;
  Measure area_centre_x;
  Measure area_centre_y;
  Measure volume;
  Measure curve_centre_x;
  Measure curve_centre_y;
  Measure surface;

  // The arc length was obtained, but not all that follows from it.
  bool incomplete = false;
  bool broken_off = false;
};

// `integral` is the one that was obtained over the same interval.
Applications integral_applications(const RealFunctionState& state, Extended a, Extended b,
                                   const Integral& integral);

}  // namespace orvalto::real
