// The automatic choice of start values.
#pragma once

#include <functional>

#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// For a function, the best of some hundred random points; the attempts after the first, number 0,
// also look nearer to the origin. A regression has valleys that lead nowhere, such as the one with
// the wrong sign of a rate: there several such points are followed downhill for a while, and the
// one that comes lowest is taken. Between them `goes_on` is asked.
SearchPoint automatic_start_values(const ManyVarState& state, unsigned attempt,
                                   const std::function<bool()>& goes_on);

}  // namespace orvalto::manyvar
