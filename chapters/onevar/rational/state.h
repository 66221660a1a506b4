// What the chapter on rational functions knows between two of its menu items.
#pragma once

#include <optional>

#include "chapters/onevar/rational/function.h"

namespace orvalto::rational {

struct RationalFunctionState {
  TypedFunction typed;
  // Belongs to the texts and to the present p and q; nothing until an input has succeeded.
  std::optional<RationalFunction> function;
};

}  // namespace orvalto::rational
