// Sums and products without rounding, for the two places where cancellation takes more digits
// than any fixed precision has: traces of matrix powers, and a polynomial next to a multiple root.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto {

// A binary fraction with as many digits as it needs.
class ExactNumber {
 public:
  ExactNumber() = default;
  // The value must be finite.
  explicit ExactNumber(Extended value);

  // Adds a * b; neither may be this number itself.
  void add_product(const ExactNumber& a, const ExactNumber& b);

  bool is_zero() const { return digits_.empty(); }
  Extended rounded() const;

 private:
  void carry_and_trim();

  // Lowest first, and balanced about 0, so that the sign needs no handling of its own.
  std::vector<std::int64_t> digits_;
  int lowest_place_ = 0;
};

ExactNumber operator*(const ExactNumber& a, const ExactNumber& b);

// Entry k is the coefficient of x^k.
using ExactPolynomial = std::vector<ExactNumber>;

ExactPolynomial exact_derivative(const ExactPolynomial& p);

// The value at z, rounded only at the very end.
ComplexNumber exact_value(const ExactPolynomial& p, ComplexNumber z);

// The relative error that these numbers carry, judged by the digits they use: 0 for integers and
// short binary fractions, else the rounding of the narrowest type that holds them all.
Extended rounding_error_of(std::span<const Extended> values);

inline constexpr Extended REAL6_ROUNDING = 0x1p-40L;

}  // namespace orvalto
