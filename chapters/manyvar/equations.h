// A system of equations as one function whose zeros are its solutions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalto::manyvar {

// "x+y=3" gives "(x+y-3)^2". Nothing when there is no "=" with a right side behind it.
std::optional<std::string> squared_equation(std::string_view equation);

}  // namespace orvalto::manyvar
