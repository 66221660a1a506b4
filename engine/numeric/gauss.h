// Gauss's rule of integration, for functions that are known to be smooth.
#pragma once

#include <functional>

#include "platform/real6.h"

namespace orvalto {

// The integral from a to b (in either order) from 16 values inside the interval. It is exact for
// polynomials up to degree 31.
Extended gauss_integral(const std::function<Extended(Extended)>& f, Extended a, Extended b);

}  // namespace orvalto
