// What else a proper integral tells: lengths, centres, and the solid of revolution about the x
// axis.
#pragma once

#include "chapters/onevar/real/integrals.h"

namespace orvalto::real {

// Whatever could not be calculated is missing. A curve, and a function with negative values, have
// an arc length only.
struct Applications {
  Value arc_length;
  Value area_centre_x;
  Value area_centre_y;
  Value volume;
  Value curve_centre_x;
  Value curve_centre_y;
  Value surface;

  // The arc length was obtained, but not all that follows from it.
  bool incomplete = false;
  bool broken_off = false;
};

// `integral` is the one that was obtained over the same interval.
Applications integral_applications(const RealFunctionState& state, Extended a, Extended b,
                                   const Integral& integral);

}  // namespace orvalto::real
