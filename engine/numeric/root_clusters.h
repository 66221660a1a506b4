// Rounded coefficients split a multiple root into a ring of simple ones. This joins them again.
#pragma once

#include <functional>
#include <vector>

#include "engine/numeric/exact_number.h"
#include "engine/numeric/roots.h"

namespace orvalto {

struct RootNoise {
  // How large the derivative of this order of the polynomial may come out at z by the noise of
  // its coefficients alone, where it is truly 0.
  std::function<Extended(ComplexNumber z, int order)> level;
  // Roots that lie this near to their mean are one in any case.
  Extended resolution = 0;
};

// Replaces each group of neighbours by fewer, multiple roots, but only where the polynomial and its
// derivatives are consistent with those multiple roots: at a root of multiplicity m, the
// derivatives of the orders 0 to m - 1 must all be within their noise. `roots` are all roots of the
// real polynomial p, conjugates included.
std::vector<Root> join_split_roots(const ExactPolynomial& p, const std::vector<Root>& roots,
                                   const RootNoise& noise);

}  // namespace orvalto
