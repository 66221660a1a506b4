/*
 * Turns each equation into a square, so that their sum is zero just where all of them hold. The
 * same text is later split into its squares to compile the bare differences, and its value tells
 * whether a point solves the system.
 */
#include "chapters/manyvar/equations.h"

#include <algorithm>
#include <cmath>

#include "engine/formula/formula_text.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended SOLVED_BELOW = 1e-8L;

}  // namespace

std::optional<std::string> squared_equation(std::string_view equation) {
  // An "=" inside brackets belongs to a comparison: bo(x>=0).
  const std::size_t sign = find_top_level(equation, "=");
  if (sign == NOT_FOUND || sign + 1 == equation.size()) return std::nullopt;
  return concat('(', left_minus_right(equation.substr(0, sign), equation.substr(sign + 1)), ")^2");
}

std::vector<CompiledFormula> equation_differences(std::string_view sum_of_squares) {
  std::vector<CompiledFormula> differences;
  for (const std::string_view square : split_terms(sum_of_squares)) {
    // Cutting at the last '^' drops only the outer exponent: "(x^2+y-3)^2" gives "(x^2+y-3)".
    compile_formula(FORMULA_VARIABLE_LETTERS, square.substr(0, square.rfind('^')),
                    differences.emplace_back());
  }
  return differences;
}

bool equations_are_solved(const ManyVarState& state) {
  const Value sum_of_squares = state.function(state.unknowns);
  return sum_of_squares && std::abs(*sum_of_squares) <= SOLVED_BELOW;
}

}  // namespace orvalto::manyvar
