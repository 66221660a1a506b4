#pragma once

#include <string_view>
#include <variant>

#include "chapters/onevar/rational/function.h"
#include "platform/text.h"

namespace orvalto::rational {

// From texts in UTF-8. It throws when the calculation fails.
inline RationalFunction calculated(std::string_view numerator, std::string_view denominator = "") {
  return std::get<RationalFunction>(
      calculate_rational_function({from_utf8(numerator), from_utf8(denominator)}));
}

}  // namespace orvalto::rational
