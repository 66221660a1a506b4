// The Taylor polynomial of the solution of a single equation at its initial point.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "deq/numerical/right_sides.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::deq {

struct TaylorPolynomial {
  Real6 centre;
  Polynomial coefficients;  // of the powers of x - centre

  // The highest power that was computed, though its coefficient may be 0.
  int degree() const { return static_cast<int>(coefficients.size()) - 1; }
  Extended value_at(Extended x) const { return polynomial_value(coefficients, x - centre); }
};

// Up to two degrees above the order, as far as the right side can be differentiated at the start.
// Nothing when only a constant is left.
std::optional<TaylorPolynomial> taylor_polynomial(const OdeProblem& problem, const Row& start);

// In rising powers; the first term is the initial value as it was typed.
std::string taylor_text(const TaylorPolynomial& taylor, std::string_view initial_value);

}  // namespace orvalto::deq
