// A compiled formula seen as a function of one of its letters.
#pragma once

#include <optional>

#include "engine/formula/formula.h"
#include "engine/symbolic/derivative.h"

namespace orvalto::real {

// A number, or nothing where there is none.
using Value = std::optional<Extended>;

struct RealFunction {
  CompiledFormula compiled;
  char letter = 'X';
  // Evaluated far out, with a bound on the rounding error in place of the plain guards.
  bool far = false;

  // The value at the Real6 nearest to `at`. The other letters keep their FormulaVariables.
  Value operator()(Extended at) const {
    FormulaVariables[letter] = at;
    const Extended value = far ? evaluate_formula_far(compiled).value : evaluate_formula(compiled);
    return FormulaErrorFlag ? Value() : value;
  }

  // Nothing when its text would grow too long.
  std::optional<RealFunction> derivative() const {
    RealFunction derived{{}, letter};
    differentiate_formula(letter, compiled, derived.compiled);
    if (DerivativeErrorFlag) return std::nullopt;
    return derived;
  }
};

}  // namespace orvalto::real
