// The zeros of a function with complex values show by no change of sign, and hardly ever lie on a
// point of a grid. They are followed from a point beside them.
#pragma once

#include <functional>
#include <optional>

#include "complex/arithmetic.h"

namespace orvalto::zeta {

// Of a place on the screen, given as column + row*i; nothing where it has no value.
using ScreenFunction = std::function<std::optional<Complex>(Complex)>;

struct NearbyZero {
  Complex place;
  // False for a point on a curve of zeros.
  bool isolated = false;
};

// A zero within a few pixels of `start`. `usual_size` is how large the function is about there.
std::optional<NearbyZero> find_nearby_zero(const ScreenFunction& f, Complex start,
                                           Extended usual_size);

}  // namespace orvalto::zeta
