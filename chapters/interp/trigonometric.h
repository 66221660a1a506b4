// The trigonometric polynomial through the first points. Its period ends half a step behind them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chapters/interp/points.h"
#include "engine/numeric/matrix.h"

namespace orvalto::interp {

inline constexpr std::size_t MAX_TRIG_POINTS = 9;

struct Harmonic {
  Extended frequency = 0;
  Extended cosine = 0;
  Extended sine = 0;
};

// constant + the sum of cosine * cos(frequency * x) + sine * sin(frequency * x).
struct TrigPolynomial {
  Extended constant = 0;
  std::vector<Harmonic> harmonics;

  Extended value(Extended x) const;
};

// The formula as it is shown: the constant followed by the harmonics.
struct TrigText {
  std::string constant;                // empty for 0, unless there is nothing else
  std::vector<std::string> harmonics;  // the cosine and the sine of one frequency each

  std::string text() const;
};

struct TrigFormula {
  TrigPolynomial polynomial;  // as solved: the values come from here, not from the text
  std::vector<Extended> nodes;
  // The inverse of the system's matrix: how the value at x follows the y of each node.
  RealMatrix cardinal;
  // By how much the y of each node may be off: its own rounding, and what the solution leaves.
  std::vector<Extended> node_uncertainty;
  Extended height = 0;  // of the data, which measures what counts as a sure digit
  // Nothing when no text that the formula reader takes passes through the points.
  std::optional<TrigText> text;
};

// Nothing when the system is singular.
std::optional<TrigFormula> trig_interpolation(SortedPoints all_points);

// The value to its sure digits; nothing where too few of them hold.
std::optional<Extended> trig_value(const TrigFormula& formula, Extended x);

}  // namespace orvalto::interp
