// An equation or inequality in z, as a difference that is compared with 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "complex/calculation.h"

namespace orvalto::zeta {

enum class Relation : std::uint8_t { Less, LessOrEqual, Equal, Greater, GreaterOrEqual };

struct Proposition {
  std::string text;
  Relation relation = Relation::Equal;
  // The left side minus the right one: in the user's spelling, and ready to be evaluated.
  std::string difference_text;
  Calculation difference;
};

Outcome<Proposition> translate_proposition(std::string_view text);

bool relation_holds(Relation relation, Extended difference);

}  // namespace orvalto::zeta
