/*
 * Turns the coefficient and right-side texts of a linear problem into numbers and compiled
 * formulas, and bounds the rounding error such numbers carry. The tests for stored numbers search
 * the compiled code, not the values, and yield the kind of flag that input_error takes.
 */
#include "deq/exact/linear_problem.h"

#include <algorithm>

#include "engine/numeric/exact_number.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::deq {

std::optional<RealMatrix> coefficient_values(const OdeProblem& problem) {
  RealMatrix values(problem.equation_count(), problem.order);
  for (int i = 0; i < values.rows(); ++i) {
    for (int j = 0; j < values.columns(); ++j) {
      const std::optional<Extended> value = evaluate_term(problem.linear[i].coefficients[j]);
      // One coefficient without a value discards the whole matrix, so a caller never gets a partly
      // filled one.
      if (!value) return std::nullopt;
      values(i, j) = *value;
    }
  }
  return values;
}

std::vector<CompiledFormula> inhomogeneity_codes(const OdeProblem& problem) {
  std::vector<CompiledFormula> codes(problem.equation_count());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    compile_formula(INHOMOGENEITY_LETTERS, problem.linear[i].inhomogeneity, codes[i]);
  }
  return codes;
}

bool uses_stored_numbers(std::string_view code) {
  // The letter of π, and the parameters.
  return code.find_first_of("OPQ") != std::string_view::npos;
}

bool coefficients_use_stored_numbers(const OdeProblem& problem) {
  for (int i = 0; i < problem.equation_count(); ++i) {
    for (int j = 0; j < problem.order; ++j) {
      const auto code = compiled_text(COEFFICIENT_LETTERS, problem.linear[i].coefficients[j]);
      // A coefficient that does not compile counts as using no stored number.
      if (code && uses_stored_numbers(*code)) return true;
    }
  }
  return false;
}

bool problem_uses_stored_numbers(const OdeProblem& problem) {
  return coefficients_use_stored_numbers(problem) ||
         std::ranges::any_of(inhomogeneity_codes(problem), uses_stored_numbers);
}

Extended input_error(std::span<const Extended> values, bool with_stored_numbers) {
  // Each number may have gone through several roundings.
  constexpr Extended ROUNDINGS = 4;
  const Extended error = rounding_error_of(values);
  // An error of 0 stays 0 even with stored numbers; otherwise these raise it to at least
  // REAL6_ROUNDING before the factor 4 is applied.
  if (error == 0) return 0;
  return ROUNDINGS * (with_stored_numbers ? std::max(error, REAL6_ROUNDING) : error);
}

}  // namespace orvalto::deq
