// How the two sides of an equation or inequality are compared.
#pragma once

#include <cstdint>

#include "platform/real6.h"

namespace orvalto {

enum class Relation : std::uint8_t { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

// For the left side minus the right one.
constexpr bool relation_holds(Relation relation, Extended difference) {
  switch (relation) {
    case Relation::Less: return difference < 0;
    case Relation::LessOrEqual: return difference <= 0;
    case Relation::Equal: return difference == 0;
    case Relation::GreaterOrEqual: return difference >= 0;
    case Relation::Greater: return difference > 0;
  }
  return false;
}

}  // namespace orvalto
