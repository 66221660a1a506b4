// Symbolic derivatives of compiled formulas.
#pragma once

#include <string>
#include <string_view>

#include "engine/formula/formula.h"

namespace orvalto {

// Whether the last differentiate_formula failed.
inline bool DerivativeErrorFlag = false;

// Differentiates `compiled` by the variable `letter` (either case); every other letter is a
// constant. `derived` gets the compiled derivative ("0," for zero) and may be the very string that
// `compiled` views. The result is the readable derivative, such as 2*x*cos(x^2).
// When a text outgrows its limit, the result is empty, `derived` is "," and DerivativeErrorFlag is
// set.
std::string differentiate_formula(char letter, std::string_view compiled, CompiledFormula& derived);

}  // namespace orvalto
