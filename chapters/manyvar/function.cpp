/*
 * Evaluates and differentiates compiled formulas through the engine's global variables and error
 * flags. A point is first written into FormulaVariables, then the formula is evaluated, so every
 * evaluation leaves its point behind for the next one.
 */
#include "chapters/manyvar/function.h"

#include <cmath>
#include <numeric>

#include "engine/symbolic/derivative.h"
#include "platform/text.h"

namespace orvalto::manyvar {

Value value_of(std::string_view compiled) {
  const Extended value = evaluate_formula(compiled);
  // The flag belongs to the evaluation just made, so it is read before another one can change it.
  return FormulaErrorFlag ? Value() : value;
}

Value value_at(std::string_view compiled, char letter, Extended at) {
  FormulaVariables[letter] = at;
  return value_of(compiled);
}

std::optional<Vector> values_of(std::span<const CompiledFormula> formulas) {
  Vector values;
  for (const CompiledFormula& formula : formulas) {
    const Value value = value_of(formula);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

void set_variables(std::string_view letters, std::span<const Real6> values) {
  // The letters set the count, so there must be at least as many values.
  for (std::size_t k = 0; k < letters.size(); ++k) {
    FormulaVariables[upper_case_letter(letters[k])] = values[k];
  }
}

Value Function::operator()(std::span<const Real6> point) const {
  set_variables(letters, point);
  return value_of(compiled);
}

std::optional<PartialDerivatives> build_partial_derivatives(const Function& function) {
  PartialDerivatives partials;
  for (const char letter : function.letters) {
    partials.texts.push_back(
        differentiate_formula(letter, function.compiled, partials.compiled.emplace_back()));
    // Tested after each letter, before the next differentiation can overwrite the flag.
    if (DerivativeErrorFlag) return std::nullopt;
  }
  return partials;
}

Extended dot(std::span<const Extended> a, std::span<const Extended> b) {
  // The length of `a` rules, and `b` must not be shorter. The Extended zero makes the sum run in
  // Extended; a plain 0 would cut it to int.
  return std::inner_product(a.begin(), a.end(), b.begin(), Extended{0});
}

Extended length_of(std::span<const Extended> vector) {
  return std::sqrt(dot(vector, vector));
}

}  // namespace orvalto::manyvar
