// Newton's method and deflation: the roots of a polynomial exactly as it is given.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/exact_number.h"
#include "engine/numeric/roots.h"

namespace orvalto {

// Every root once, to extended precision and in no particular order; roots that agree in about 14
// digits count as one. The last coefficient must not be 0. Nothing after ESC, or when the search
// gives up.
std::optional<std::vector<Root>> search_roots(const ExactPolynomial& p);

}  // namespace orvalto
