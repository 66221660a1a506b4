// Typed entries as the fractions that they are, before any rounding to binary.
#pragma once

#include <optional>
#include <string_view>

#include "chapters/linalg/algebra/general_solution.h"
#include "chapters/linalg/algebra/problem_text.h"

namespace orvalto::linalg::algebra {

// In lowest terms, the denominator above 0.
struct Fraction {
  WholeNumber numerator = 0;
  WholeNumber denominator = 1;
};

// The value of an entry made of numbers alone, with + - * / ^ and brackets; nothing where it holds
// anything else (p, q, π, a function), or where its numbers outgrow 128 bits.
std::optional<Fraction> exact_entry(std::string_view entry);

// The real system or matrix brought to one denominator; nothing unless every entry is exact. The
// values must be what the evaluator gives, which guards against reading an entry differently.
std::optional<WholeSystem> whole_system(const ProblemText& text, const ComplexMatrix& coefficients,
                                        const ComplexVector& right_sides);

}  // namespace orvalto::linalg::algebra
