#pragma once

#include <optional>
#include <vector>

#include "chapters/onevar/real/real_function.h"
#include "chapters/onevar/real/series_text.h"

namespace orvalto::real {

// f and its derivatives at the midpoint, as far as they exist: symbolically up to the tenth; where
// the texts outgrow their limit before that, up to six more from differences.
std::vector<Extended> derivatives_at(const RealFunction& f, Real6 midpoint);

// Nothing when f or its first derivative has no value at the midpoint.
std::optional<SeriesText> taylor_polynomial(const RealFunction& f, Real6 midpoint);

}  // namespace orvalto::real
