// An equation or inequality in z, as a difference that is compared with 0.
#pragma once

#include <string>
#include <string_view>

#include "complex/calculation.h"
#include "engine/formula/relation.h"

namespace orvalto::zeta {

struct Proposition {
  std::string text;
  Relation relation = Relation::Equal;
  // The left side minus the right one: in the user's spelling, and ready to be evaluated.
  std::string difference_text;
  Calculation difference;
};

Outcome<Proposition> translate_proposition(std::string_view text);

}  // namespace orvalto::zeta
