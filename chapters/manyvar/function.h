// A typed formula as a function of several of its letters.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/formula/formula.h"

namespace orvalto::manyvar {

// A number, or nothing where there is none.
using Value = std::optional<Extended>;
using Vector = std::vector<Extended>;

inline constexpr int MAX_UNKNOWNS = 8;
inline constexpr std::string_view VARIABLE_LETTERS = "xyzuvwpq";
inline constexpr std::string_view COEFFICIENT_LETTERS = "uvwzpqst";

// For the present FormulaVariables.
Value value_of(std::string_view compiled);
// The same after `letter`, a capital, has been given this value.
Value value_at(std::string_view compiled, char letter, Extended at);
// Nothing unless all of them have a value.
std::optional<Vector> values_of(std::span<const CompiledFormula> formulas);

// Gives the first letter the first value, and so on.
void set_variables(std::string_view letters, std::span<const Real6> values);

struct Function {
  // The variables, in lower case; for a regression the coefficients, beside which x may occur.
  std::string letters;
  std::string text;
  CompiledFormula compiled;

  Value operator()(std::span<const Real6> point) const;
};

// One for each letter of the function.
struct PartialDerivatives {
  std::vector<std::string> texts;
  std::vector<CompiledFormula> compiled;
};

// Nothing when one of them cannot be formed.
std::optional<PartialDerivatives> build_partial_derivatives(const Function& function);

Extended dot(std::span<const Extended> a, std::span<const Extended> b);
Extended length_of(std::span<const Extended> vector);

}  // namespace orvalto::manyvar
