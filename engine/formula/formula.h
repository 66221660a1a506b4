// The formula language: compiling a typed text, and evaluating the compiled one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// For limits far out, where the guards of evaluate_formula end the values too early: the value with
// a bound on its rounding error. Intermediate values may leave the number domain by far, and a
// difference or a quotient of huge values passes as long as enough of its digits survive; a value
// whose digits do not, and a jump of ent, sgn or bo that the error could cross, are refused.
struct BoundedValue {
  Extended value = 0;
  Extended error = 0;
  // What the rounding of `value` left out of the exact result, as far as it is known: ln(1+1E-30)
  // needs it. The bound is on the distance of value + low from the true value.
  Extended low = 0;
};
// Why the last evaluate_formula_far failed: outside a function's domain, beyond the number domain
// in the end, beyond even the far range on the way, or with too few digits left.
enum class FarFailure : std::uint8_t { None, Domain, Overflow, FarOverflow, Precision };
inline FarFailure FarEvaluationFailure = FarFailure::None;

// For each sum of two terms in the last evaluate_formula_far, in the order of evaluation, how large
// the smaller term is against the larger one, and whether their signs differ. A smaller term that
// gains on the larger one from point to point may overtake it further out, or, where it is too
// small yet to be seen, come to be seen.
inline constexpr std::size_t WATCHED_SUMS = 32;
struct FarSumShares {
  std::array<Extended, WATCHED_SUMS> shares{};
  std::array<bool, WATCHED_SUMS> opposite{};
  std::size_t count = 0;
};
inline FarSumShares FarEvaluationSums;

// After a FarOverflow of exp, sinh or cosh, the size of its argument; 0 after any other failure.
// An argument that grows without end tells of infinity; one that settles, as 20000*x/(x+1) does,
// of a value beyond the far range that a factor may still bring down.
inline Extended FarOverflowArgument = 0;
// exp reaches as far as this argument in the far evaluation; below its negative it gives 0.
inline constexpr Extended FAR_EXPONENT_LIMIT = 9000;
// The largest argument of exp that gave 0 so in the last evaluate_formula_far; 0 where none did.
// One that rises towards 0 from point to point, as -1E6/x^0.1 does, brings back a value that
// the 0 hides.
inline Extended FarUnderflowArgument = 0;

// Sets FormulaErrorFlag as evaluate_formula does. After an Overflow the value is kept, else it is
// 0.
BoundedValue evaluate_formula_far(std::string_view compiled);

}  // namespace orvalto
