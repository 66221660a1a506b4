// Tests on a compiled side of a rational function that come before it is read as a polynomial.
#pragma once

#include <string_view>

namespace orvalto::rational {

// False when x stands in a divisor, an exponent, the argument of a function or the base of a
// negative power. An operator among the last three characters is not looked at: there "/x" is
// left for the expansion to refuse.
bool looks_like_polynomial(std::string_view compiled);

// Multiplying out keeps each bracketed group that is not a function's argument in a slot of its
// own until a product takes it into an earlier one, and the sum of what is left takes one more.
// This is how many slots the text needs at most.
int expansion_slots(std::string_view compiled);

}  // namespace orvalto::rational
