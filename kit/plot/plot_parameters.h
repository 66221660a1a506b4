// The parameters p and q under a plot.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "kit/dialogs/parameters.h"

namespace orvalto {

enum class ParameterKey : std::uint8_t {
  Other,      // LastKey names no parameter that is in use
  Cancelled,  // by ESC; nothing has changed
  Changed,
};

// Carries out LastKey when it is P, Q or B (both): asks for the values and stores them in
// FormulaVariables. ESC at the second question of B keeps the new p and the old q.
ParameterKey handle_parameter_key();

// Writes the values of the parameters in use into the legend, in the drawing colour: the first at
// `row`, the second 10 below it. Returns the row of the last line.
int draw_parameter_values(int row);

// The pairs (p, q) whose curves one picture shows. The first is the pair in force when it is made,
// and restore() puts that one back.
class ParameterCurves {
 public:
  // Room for 15 pairs, or 11 when both parameters are in use.
  bool has_room() const;
  void add_present_values() { pairs_.push_back(parameter_values()); }
  std::span<const ParameterValues> pairs() const { return pairs_; }
  void restore() const { set_parameter_values(pairs_.front()); }

 private:
  std::vector<ParameterValues> pairs_{parameter_values()};
};

}  // namespace orvalto
