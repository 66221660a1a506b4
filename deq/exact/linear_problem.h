// The numbers and formulas behind the texts of a linear problem with constant coefficients.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "deq/problem.h"
#include "engine/numeric/matrix.h"

namespace orvalto::deq {

// One row for each equation, for the present p and q; nothing when a coefficient has no value.
std::optional<RealMatrix> coefficient_values(const OdeProblem& problem);

// The f(x) of each equation. A wrong text gives a formula without a value.
std::vector<CompiledFormula> inhomogeneity_codes(const OdeProblem& problem);

// Whether the coefficients use p, q or π, which are stored as Real6; the other numbers of a
// formula keep all the digits of an extended real.
bool coefficients_use_stored_numbers(const OdeProblem& problem);
// The same for the coefficients and the right sides.
bool problem_uses_stored_numbers(const OdeProblem& problem);
bool uses_stored_numbers(std::string_view code);

// The relative error of these values, made with stored numbers or without.
Extended input_error(std::span<const Extended> values, bool with_stored_numbers);

}  // namespace orvalto::deq
