// A series as a formula that can be read, typed in again and drawn.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/formula.h"

namespace orvalto::real {

// The text of a result, unless that is too coarse to stand for the value in a formula (0.00002 for
// 1/8!) or is an exact form that the value only resembles; then it has six significant digits.
std::string coefficient_text(Extended value);
// The same for a value known only to within `error`: no digit beyond those that hold, and nothing
// when not even the first one does. Where the digits of the result are too few, it has as many
// as hold, up to `most_digits`.
std::optional<std::string> coefficient_text(Extended value, Extended error, int most_digits = 6);
// The text of a midpoint or a frequency, whose value differs from `value` by no more than
// `largest_error`: the text of the result where that is close enough, else as few significant
// digits as will do.
std::string constant_text(Extended value, Extended largest_error);

class SeriesText {
 public:
  // Appends coefficient * factor. False, and nothing changes, when the formula would be too long.
  bool add_term(Extended coefficient, std::string_view factor = {});
  // The same with a coefficient text of coefficient_text.
  bool add_term_text(std::string_view coefficient, std::string_view factor = {});

  // "0" while there is no term.
  std::string text() const;
  bool has_terms() const { return !sum_.empty(); }
  const CompiledFormula& compiled() const { return compiled_; }

 private:
  std::string sum_;
  CompiledFormula compiled_ = "0,";
};

}  // namespace orvalto::real
