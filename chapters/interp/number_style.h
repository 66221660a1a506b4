// How the numbers of a formula are written. Five decimals serve most data, but a high power or a
// distant x multiplies the rounding until the formula no longer describes its curve.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "chapters/interp/points.h"

namespace orvalto::interp {

struct NumberStyle {
  // Significant digits; without them a number is written as everywhere else.
  std::optional<int> digits;

  std::string text(Extended value) const;
  // What a reader takes that text for; infinite for a value beyond the range of a Real6.
  Extended rounded(Extended value) const;
};

// By how much a formula in this style misses its curve at the data points, at worst.
using FormulaMiss = std::function<Extended(const NumberStyle&)>;

// The usual style while its miss stays within `tolerated_share` of the height of the data, else
// the fewest digits that give a close formula. Nothing when no number of digits will do.
std::optional<NumberStyle> faithful_style(SortedPoints points, Extended tolerated_share,
                                          const FormulaMiss& miss);

// A term that stays below this comes from the rounding of the data: 0.1 is no Real6.
Extended noise_level(SortedPoints points);

// The greater of the miss so far and |deviation|; a deviation that is no number is infinite.
Extended worse_miss(Extended miss, Extended deviation);

}  // namespace orvalto::interp
