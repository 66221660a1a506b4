// A logarithm grows too slowly for its limit to be seen, so limits are taken of f(e^v) instead.
#pragma once

#include <optional>

#include "chapters/onevar/real/limits.h"
#include "chapters/onevar/real/real_function.h"

namespace orvalto::real {

enum class Passes : bool { One, UntilNoLogarithm };

// f(e^v), with ln(e^v) cancelled where that is possible; towards minus infinity f(-e^v). Nothing
// when no logarithm depends on the variable, or when the text would grow too long.
std::optional<RealFunction> substitute_exponential(const RealFunction& f, Passes passes,
                                                   Side end = Side::Right);

}  // namespace orvalto::real
