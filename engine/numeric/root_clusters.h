// Rounded coefficients split a multiple root into a ring of simple ones. This joins them again.
#pragma once

#include <functional>
#include <vector>

#include "engine/numeric/roots.h"

namespace orvalto {

struct RootNoise {
  // By how much the value of the monic polynomial at a point may be off.
  std::function<Extended(ComplexNumber)> level;
  // Roots that lie this near to their mean are one in any case.
  Extended resolution = 0;
};

// Replaces each group of neighbours by fewer, multiple roots, wherever that changes the polynomial
// by no more than its noise. `roots` are all roots of a real polynomial, conjugates included.
std::vector<Root> join_split_roots(const std::vector<Root>& roots, const RootNoise& noise);

}  // namespace orvalto
