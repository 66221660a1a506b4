// A series as a formula that can be read, typed in again and drawn.
#pragma once

#include <string>
#include <string_view>

#include "engine/formula/formula.h"

namespace orvalto::real {

// The text of a result, unless that is too coarse to stand for the value in a formula (0.00002 for
// 1/8!) or is an exact form that the value only resembles; then it has six significant digits.
std::string coefficient_text(Extended value);
// The same with less leeway, for a midpoint or a frequency.
std::string constant_text(Extended value);

class SeriesText {
 public:
  // Appends coefficient * factor. False, and nothing changes, when the formula would be too long.
  bool add_term(Extended coefficient, std::string_view factor = {});

  // "0" while there is no term.
  std::string text() const;
  const CompiledFormula& compiled() const { return compiled_; }

 private:
  std::string sum_;
  CompiledFormula compiled_ = "0,";
};

}  // namespace orvalto::real
