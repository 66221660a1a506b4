// The integral of F(x, y) over a region between two curves.
#pragma once

#include "chapters/manyvar/function.h"
#include "engine/numeric/simpson.h"

namespace orvalto::manyvar {

// The bounds of y are formulas in x.
struct Region {
  CompiledFormula y_lower;
  CompiledFormula y_upper;
  Real6 x_lower;
  Real6 x_upper;
};

// Simpson's rule in both directions. ESC breaks off.
SimpsonResult double_integral(std::string_view integrand, const Region& region);

}  // namespace orvalto::manyvar
