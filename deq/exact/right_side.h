// Reading the f(x) of a linear equation as its summands.
#pragma once

#include <cstdint>
#include <string_view>

#include "deq/exact/summand.h"

namespace orvalto::deq {

enum class RightSideFault : std::uint8_t {
  None,
  WrongForm,
  CoefficientTooLong,
  NoValue,  // a constant in it has none for the present p and q
};

struct RightSide {
  // In the order of their first terms; none for f(x) = 0 and after a fault.
  SummandSum summands;
  RightSideFault fault = RightSideFault::None;
};

// Multiplies a compiled formula out. It may come to three summands of degree 5; no product may
// hold two exponentials or two of sine and cosine, and their arguments must be multiples of x.
RightSide parse_right_side(std::string_view compiled);

}  // namespace orvalto::deq
