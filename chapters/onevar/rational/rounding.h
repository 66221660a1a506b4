// How the numbers of a result are rounded and written.
#pragma once

#include <functional>
#include <vector>

#include "chapters/onevar/rational/factors.h"
#include "kit/text/term_text.h"

namespace orvalto::rational {

inline constexpr int ALL_DIGITS = 17;

struct Rounding {
  int decimals = 0;
  // Large numbers give up decimals to stay within so many digits.
  int digits = 9;
  // No number shows more significant digits than this: those that the rounding of p and q leave.
  int held_digits = ALL_DIGITS;

  // As format_number writes the rounded value, but in plain digits where that text would be off by
  // more than the rounding: 0.3338 does not become 1/3.
  ShownNumber show(Extended value) const;
  Polynomial shown_values(Polynomial p) const;
  Rounding finer() const;
};

// The significant digits that hold of numbers off by this share of their size, at least 1.
int held_digits(Extended relative_error);

// For partial fractions and integrals: 4 decimals, and 3 from a denominator of degree 5 on.
Rounding result_rounding(int denominator_degree);

// For the coefficient of a polynomial: 5 decimals, or 6 digits of a small one.
Rounding coefficient_rounding(Extended coefficient);

// `usual` if a result is `faithful` with it. Else it gets as many more decimals as that takes and
// one to spare, or all there are.
Rounding refined_until(Rounding usual, const std::function<bool(Rounding)>& faithful);

// Points at which a wrongly placed factor shows: beside each root, but not hard by any.
std::vector<Extended> probe_points(const Factors& factors);

}  // namespace orvalto::rational
