#pragma once

#include <optional>
#include <vector>

#include "chapters/onevar/real/real_function.h"
#include "chapters/onevar/real/series_text.h"

namespace orvalto::real {

// A derivative at the midpoint, and a bound on its error: 0 for one that was formed by the rules.
struct TaylorDerivative {
  Extended value;
  Extended error = 0;
};

// f and its derivatives at the midpoint, as far as they exist: symbolically up to the tenth; where
// the texts outgrow their limit before that, up to six more from differences, as long as their
// first digit holds.
std::vector<TaylorDerivative> derivatives_at(const RealFunction& f, Real6 midpoint);

// Nothing when f or its first derivative has no value at the midpoint.
std::optional<SeriesText> taylor_polynomial(const RealFunction& f, Real6 midpoint);

}  // namespace orvalto::real
