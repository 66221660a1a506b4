// The trigonometric polynomial through the first points. Its period ends half a step behind them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chapters/interp/points.h"
#include "engine/formula/formula.h"

namespace orvalto::interp {

inline constexpr std::size_t MAX_TRIG_POINTS = 9;

// The formula is the constant followed by the harmonics.
struct TrigFormula {
  std::string constant;                     // empty for 0, unless there is nothing else
  std::vector<std::string> harmonics;       // the cosine and the sine of one frequency each
  std::optional<CompiledFormula> compiled;  // nothing when the formula is too long for that

  std::string text() const;
};

// Nothing when the system is singular, or no text would pass through the points.
std::optional<TrigFormula> trig_interpolation(SortedPoints all_points);

// The value of the formula as it is written.
std::optional<Extended> trig_value(const TrigFormula& formula, Extended x);

}  // namespace orvalto::interp
