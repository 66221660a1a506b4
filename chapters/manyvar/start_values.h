// The automatic choice of start values.
#pragma once

#include <functional>

#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// The best of some hundred random points; a random point near 0 when none of them is any good.
SearchPoint probe_start_values(const ManyVarState& state);

// For a function, the probed point. A regression has valleys that lead nowhere, such as the one
// with the wrong sign of a rate: there several probed points are followed downhill for a while,
// and the one that comes lowest is taken. Between them `goes_on` is asked.
SearchPoint automatic_start_values(const ManyVarState& state, const std::function<bool()>& goes_on);

}  // namespace orvalto::manyvar
