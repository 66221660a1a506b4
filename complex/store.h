// The numbers z1 to z5: their values, and the parameters that they and the formulas use.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "complex/state.h"

namespace orvalto::zeta {

// The expression in the text of an angle.
std::string_view without_degree_sign(std::string_view phi_text);

// Computes z1 to z4 from their texts, for the present p and q.
void evaluate_number_texts(ComplexState& state);

// The values of z1 to z5, as far as they have one.
using NumberValues = std::array<std::optional<Complex>, RESULT_NUMBER>;
NumberValues number_values(const ComplexState& state);

// z5 keeps all its digits; its texts are only for showing.
void store_result(ComplexState& state, Complex value);
// As one more number, or as z5 when there is no room; not when it is there already.
void store_solution(ComplexState& state, Complex solution);

// Whether z5 is the function's value for the present numbers and parameters.
bool result_is_function_value(const ComplexState& state);

std::span<const std::string> listed_propositions(const ComplexData& data);

ParameterSet parameters_of_numbers(const ComplexData& data);
// Those of the numbers and the function, and those of the propositions that have a value.
ParameterSet parameters_in_use(const ComplexState& state);

}  // namespace orvalto::zeta
