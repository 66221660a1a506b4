// The formula language: compiling a typed text, and evaluating the compiled one.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/real6.h"

namespace orvalto {

// The same infix text in a normalised alphabet, ended by ",": a(2*X)+X^2,
using CompiledFormula = std::string;

inline constexpr std::string_view FORMULA_VARIABLE_LETTERS = "PQRSTXYZUVW";

// The values of the variable letters 'O' (pi) to 'Z', indexed by the capital letter.
class VariableValues {
 public:
  constexpr Real6& operator[](char letter) { return values_[letter - 'O']; }
  constexpr Real6 operator[](char letter) const { return values_[letter - 'O']; }

 private:
  std::array<Real6, 'Z' - 'O' + 1> values_{PI};
};
inline VariableValues FormulaVariables;

// Whether the last compile_formula or evaluate_formula failed, and the compiler's last message.
inline bool FormulaErrorFlag = false;
inline std::string FormulaErrorText;

// Compiles `source`, allowing the variables in `letters` (any case, any order). Returns
// FormulaErrorFlag, so true means an error; `compiled` must not be used then.
bool compile_formula(std::string_view letters, std::string_view source, CompiledFormula& compiled);

// The value for the present FormulaVariables; 0 with FormulaErrorFlag set on any domain, overflow
// or significance error. It allocates nothing.
Extended evaluate_formula(std::string_view compiled);

}  // namespace orvalto
