// A function may be defined piece by piece over the values of a parameter:
//
//   ln(x)*bo(p=0)+x^p/p*bo(p=2)
//
// A piece that does not apply has to go, because it may well be undefined.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "kit/dialogs/parameters.h"

namespace orvalto::real {

// The typed text, in capitals, with every bo(p=c) and bo(q=c) replaced by 1, or by 0 together with
// the product that it stands in. Nothing when it has no such condition, or a c is no plain number.
std::optional<std::string> resolve_conditions(std::string_view text, ParameterValues values);

}  // namespace orvalto::real
