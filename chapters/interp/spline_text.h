// A spline as formulas, each with the range of x in which it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chapters/interp/spline.h"

namespace orvalto::interp {

struct PieceText {
  std::string range;    // "1 <= x <= 2"
  std::string formula;  // "1/2*(x-1)^3 -3/2*(x-1)^2 +0*(x-1) +1"
};

// From left to right, the two tangents included. Nothing when the spline of these points has
// coefficients that cannot be written.
std::optional<std::vector<PieceText>> spline_text(const CubicSpline& exact, SortedPoints points);

}  // namespace orvalto::interp
