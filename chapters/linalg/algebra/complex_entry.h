// Entries of an equation system that hold the imaginary unit: an i that is no part of a name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/numeric/matrix.h"

namespace orvalto::linalg::algebra {

bool has_imaginary_unit(std::string_view text);

// The text with p in place of i, so that the compiler can judge its syntax.
std::string as_real_formula(std::string_view text);

// The value for the present p and q. The i may stand in sums, products, quotients and brackets;
// within a function or a power it gives nothing, as any other error does.
std::optional<ComplexNumber> evaluate_complex_entry(std::string_view entry);

}  // namespace orvalto::linalg::algebra
