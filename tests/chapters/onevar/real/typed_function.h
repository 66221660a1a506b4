// Functions for tests, made the way the input dialog makes them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "chapters/onevar/real/function.h"
#include "platform/text.h"

namespace orvalto::real {

// y(x), or with a second text the curve x(t), y(t); p and q are those of FormulaVariables.
inline RealFunctionState typed_function(std::string_view y, std::string_view x = "") {
  RealFunctionState state;
  state.y_text = from_utf8(y);
  state.x_text = from_utf8(x);
  if (!compile_y(state) || (state.is_parametric && !compile_x(state))) {
    throw std::invalid_argument(concat(y, ':', FormulaErrorText));
  }
  detect_parameters(state);
  complete_function(state);
  return state;
}

}  // namespace orvalto::real
