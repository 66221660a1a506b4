/*
 * Checks polynomial division by undoing a product and a sum, and exact arithmetic on sums that
 * cancel almost completely.
 */
#include "engine/numeric/polynomial.h"

#include <gtest/gtest.h>

#include "engine/numeric/exact_number.h"

namespace orvalto {
namespace {

TEST(PolynomialArithmetic, DivisionUndoesProductAndSum) {
  // Coefficients start with the constant, so this is 1 - 3z + 2z^2 with a zero on top that must
  // not count as its degree.
  const Polynomial divisor{1, -3, 2, 0};
  const Polynomial dividend = polynomial_sum(polynomial_product(divisor, {5, 0, 4}), {1, 2}, -3);
  EXPECT_EQ(polynomial_degree(dividend), 4);
  // At 2 the factors are 3 and 21, and the added part is -3 * 5.
  EXPECT_EQ(polynomial_value(dividend, 2), 3 * 21 - 3 * 5);

  const auto [quotient, remainder] = polynomial_division(dividend, divisor);
  EXPECT_EQ(quotient, (Polynomial{5, 0, 4}));
  EXPECT_EQ(remainder, (Polynomial{-3, -6}));
  EXPECT_TRUE(polynomial_division({7}, divisor).quotient.empty());
  EXPECT_EQ(polynomial_division({7}, divisor).remainder, (Polynomial{7, 0}));
}

TEST(ExactArithmetic, KeepsWhatCancellationWouldLose) {
  for (const Extended value : {1 / 3.0L, -PI * 1e300L, 1e-30L, 0x1p26L - 0.5L}) {
    EXPECT_EQ(ExactNumber(value).rounded(), value);
    // Adds value * 1e40, then value, then takes the large product away; extended precision would
    // have lost the small term.
    ExactNumber sum = ExactNumber(value) * ExactNumber(1e40L);
    sum.add_product(ExactNumber(value), ExactNumber(1));
    sum.add_product(ExactNumber(-1e40L), ExactNumber(value));
    EXPECT_EQ(sum.rounded(), value);
  }
  // (z - 1)^4 at 1 + (1 + i)*h is -4*h^4.
  const Polynomial p{1, -4, 6, -4, 1};
  // With h = 2^-60, -4*h^4 is -2^-238.
  EXPECT_EQ(exact_value(ExactPolynomial(p.begin(), p.end()), {1 + 0x1p-60L, 0x1p-60L}),
            ComplexNumber(-0x1p-238L));
}

}  // namespace
}  // namespace orvalto
