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

// Searches from automatic start values again and again while `goes_on`: after a search that could
// not go on, for equations until they are solved, and for a regression by deviance until several
// searches have ended at a fit, of which the lowest is kept, since random start values may lead
// into a valley that is not the deepest. `search` runs one search from the state's unknowns, leaves
// its end there and sets the calculation error where it could not go on; `shown` follows each one.
void search_from_automatic_starts(ManyVarState& state, const std::function<bool()>& goes_on,
                                  const std::function<void()>& search,
                                  const std::function<void()>& shown);

}  // namespace orvalto::manyvar
