// A system of equations as one function whose zeros are its solutions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// "x+y=3" gives "(x+y-3)^2". Nothing when there is no "=" with a right side behind it.
std::optional<std::string> squared_equation(std::string_view equation);

// Left minus right side of each equation in such squares, joined by "+"; the sum must compile.
std::vector<CompiledFormula> equation_differences(std::string_view sum_of_squares);

// Whether the state's unknowns are a solution: the sum of squares is at most 1E-8.
bool equations_are_solved(const ManyVarState& state);

}  // namespace orvalto::manyvar
