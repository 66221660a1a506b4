#pragma once

#include "chapters/onevar/real/real_function.h"
#include "chapters/onevar/real/series_text.h"

namespace orvalto::real {

struct FourierSeries {
  SeriesText sum;
  int harmonics = 0;  // how many were calculated
  // The next coefficient could not be calculated, or the user broke it off.
  bool failed = false;
  bool broken_off = false;
};

// The series of period b - a, up to the tenth harmonic or as far as its text has room.
FourierSeries fourier_series(const RealFunction& f, Real6 a, Real6 b);

}  // namespace orvalto::real
