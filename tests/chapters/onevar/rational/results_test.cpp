/*
 * Pins the exact texts, digits and values that typed rational functions give, in cases that can be
 * worked out by hand. Typed texts are calculated into a RationalFunction, from which the partial
 * fractions, antiderivative, factors, values and integrals are taken. Where a text holds p or q,
 * the test sets these global variables before the calculation. The comparisons of texts are
 * literal, so a change in rounding, in the order of terms or in the choice between fraction and
 * decimal shows up here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "chapters/onevar/rational/result_texts.h"
#include "chapters/onevar/rational/rounding.h"
#include "engine/formula/formula.h"
#include "tests/chapters/onevar/rational/calculated.h"

namespace orvalto::rational {
namespace {

struct Worked {
  const char* numerator;
  const char* denominator;
  const char* fractions;
  const char* antiderivative;
};

// Both texts are compared even when the first is wrong, and the trace names the function. The
// results are converted because the expected texts, with signs such as √, are UTF-8.
void expect_results(std::initializer_list<Worked> cases) {
  for (const Worked& worked : cases) {
    SCOPED_TRACE(concat(worked.numerator, " over ", worked.denominator));
    const RationalFunction function = calculated(worked.numerator, worked.denominator);
    EXPECT_EQ(to_utf8(partial_fraction_text(function).text), worked.fractions);
    EXPECT_EQ(to_utf8(antiderivative_text(function)), worked.antiderivative);
  }
}

TEST(RationalResults, TextbookExamples) {
  // In the sixth example (x^2+4)-(x^2+1) = 3 gives the two fractions. In the eighth,
  // (x/2+1/2)*(2x-2) = x^2-1 leaves the remainder 1, hence 1/2/(x-1).
  expect_results({
      {"1", "x-2", "1/(x-2)", "ln(abs(x-2))"},
      {"1", "(x+1)*(x+1)", "1/(x+1)^2", "-1/(x+1)"},
      {"1", "x^3", "1/x^3", "-1/2/x^2"},
      {"2*x+2", "x^2+2*x+5", "(2*x+2)/(x^2+2*x+5)", "ln(x^2+2*x+5)"},
      {"1", "x^4+2*x^2+1", "1/(x^2+1)^2", "1/2*arctan(x)+1/2*x/(x^2+1)"},
      {"3", "x^4+5*x^2+4", "1/(x^2+1)-1/(x^2+4)", "arctan(x)-1/2*arctan(1/2*x)"},
      {"1", "(x^2+1)*(x-1)^2", "-1/2/(x-1)+1/2/(x-1)^2+1/2*x/(x^2+1)",
       "-1/2*ln(abs(x-1))-1/2/(x-1)+1/4*ln(x^2+1)"},
      {"x^2", "2*x-2", "1/2*x+1/2+1/2/(x-1)", "1/4*x^2+1/2*x+1/2*ln(abs(x-1))"},
      {"2*x", "(x-√2)*(x+√2)", "1/(x+√2)+1/(x-√2)", "ln(abs(x+√2))+ln(abs(x-√2))"},
      {"x^2-0.01", "x-0.1", "x+0.1", "1/2*x^2+0.1*x"},
      {"0", "x", "0", "0"},
      // 1/24 and 1/6 to three decimals.
      {"1", "x^5-5*x^3+4*x", "0.042/(x+2)-0.167/(x+1)+1/4/x-0.167/(x-1)+0.042/(x-2)",
       "0.042*ln(abs(x+2))-0.167*ln(abs(x+1))+1/"
       "4*ln(abs(x))-0.167*ln(abs(x-1))+0.042*ln(abs(x-2))"},
  });
}

TEST(RationalResults, CloseRootsStayApartAndRoundedMultipleRootsStayTogether) {
  // (x-1/3)^3 ends in -1/27, which P holds only rounded. The triple root must survive that, while
  // typed roots 0.0004 apart must not be merged: there the coefficients are 1/0.0004 = 2500.
  FormulaVariables['P'] = 1.0L / 27;
  expect_results({
      {"1", "x^2-2.0004*x+1.0004", "-2500/(x-1)+2500/(x-1.0004)",
       "-2500*ln(abs(x-1))+2500*ln(abs(x-1.0004))"},
      {"1", "x^4+2.0001*x^2+1.0001", "10000/(x^2+1)-10000/(x^2+1.0001)",
       "10000*arctan(x)-9999.500037*arctan(0.99995*x)"},
      {"1", "x^2-0.6002*x+0.09006", "-5000/(x-0.3)+5000/(x-0.3002)",
       "-5000*ln(abs(x-0.3))+5000*ln(abs(x-0.3002))"},
      {"1", "x^3-x^2+x/3-p", "1/(x-1/3)^3", "-1/2/(x-1/3)^2"},
      {"1", "x^2-0.0005*x", "-2000/x+2000/(x-0.0005)", "-2000*ln(abs(x))+2000*ln(abs(x-0.0005))"},
      // Typed decimals are taken as they stand, and these are exactly powers.
      {"1", "x^2-0.2*x+0.01", "1/(x-0.1)^2", "-1/(x-0.1)"},
      {"1", "x^3-0.3*x^2+0.03*x-0.001", "1/(x-0.1)^3", "-1/2/(x-0.1)^2"},
      {"1", "x^2/4-x/5+0.04", "4/(x-2/5)^2", "-4/(x-2/5)"},  // 0.4 is written as 2/5
  });
}

// p and q are stored with about twelve digits, so their difference of 1E-6 keeps about six, and so
// do the results. With the values as typed: -333333.333 and 333334.333.
TEST(RationalResults, PolesThatPAndQHoldCloseShowOnlyTheDigitsThatHold) {
  FormulaVariables['P'] = 1.0L / 3;
  FormulaVariables['Q'] = 1.0L / 3 + 1e-6L;
  expect_results({{"x", "(x-p)*(x-q)", "-333333/(x-1/3)+333334/(x-0.333334)",
                   "-333333*ln(abs(x-1/3))+333334*ln(abs(x-0.333334))"}});
  // Far apart, they keep the usual decimals.
  FormulaVariables['Q'] = 2;
  // The coefficients are p/(p-q) = -1/5 and q/(q-p) = 6/5.
  expect_results(
      {{"x", "(x-p)*(x-q)", "-1/5/(x-1/3)+1.2/(x-2)", "-1/5*ln(abs(x-1/3))+1.2*ln(abs(x-2))"}});
}

TEST(RationalResults, AnErrorThatCouldNotBeMeasuredLeavesTheFewestDigits) {
  EXPECT_EQ(held_digits(std::numeric_limits<Extended>::infinity()), 1);
  // NaN compares as false with everything, so a mere limit on the error could let it through.
  EXPECT_EQ(held_digits(std::numeric_limits<Extended>::quiet_NaN()), 1);
  EXPECT_EQ(held_digits(1e-6L), 6);
}

TEST(RationalResults, RoundingNeverMakesAnotherFunction) {
  // To a few decimals these constants would be 0, and the function another one: without 1E-8 the
  // second would have a pole, and its antiderivative would be -1/x.
  expect_results({
      {"1", "100000*x+1", "1E-5/(x+1E-5)", "1E-5*ln(abs(x+1E-5))"},
      {"1", "x^2+1E-8", "1/(x^2+1E-8)", "10000*arctan(10000*x)"},
      {"1", "x^2+1E10", "1/(x^2+1E10)", "1E-5*arctan(1E-5*x)"},
  });
}

TEST(RationalResults, AnExactFormIsShownOnlyForItsOwnValue) {
  // 0.33382 is near 1/3 but stays a decimal. A larger argument leaves fewer decimals: 0.1235 with
  // 4, 0.123 with 5.
  EXPECT_EQ(result_rounding(2).show(1.0L / 3).text, "1/3");
  EXPECT_EQ(result_rounding(2).show(0.33382L).text, "0.3338");
  EXPECT_EQ(result_rounding(4).show(0.123456L).text, "0.1235");
  EXPECT_EQ(result_rounding(5).show(0.123456L).text, "0.123");
  EXPECT_EQ(result_rounding(5).show(0.8174L).text, "0.817");
  EXPECT_EQ(result_rounding(2).show(123456.78989L).text, "123456.79");
  // Given lowest power first and shown highest first. The zero coefficient is left out, and the
  // tiny one keeps six digits instead of vanishing.
  EXPECT_EQ(expanded_text({1.0L / 40320, 0.7859L, 0, -1}), "-x^3+0.7859*x+2.48016E-5");
}

// With t = x-101 the numerator is (t+1)^14, so the coefficients are the binomial ones.
TEST(RationalResults, FactorsKeepDigitsThatTheExpansionLoses) {
  const RationalFunction function = calculated("(x-100)^14", "(x-101)^14");
  Extended binomial = 1;
  for (int k = 1; k <= 14; ++k) {
    // From C(14,k-1) to C(14,k), with k = 2 giving 14*13/2 = 91. Multiplying first keeps the steps
    // whole numbers.
    binomial = binomial * (15 - k) / k;
    EXPECT_NEAR(function.fractions[k - 1].coefficient[0], binomial, 1e-9);
  }
  // Typed as a sum it has coefficients of 28 digits, and the result is refused.
  const auto expanded = calculate_rational_function({"(x-100)^14+1", "(x-101)^14"});
  EXPECT_EQ(std::get<CalculationFailure>(expanded), CalculationFailure::TooManyDigits);
}

TEST(RationalResults, RootsAndFactorsOfAPolynomial) {
  // The leading coefficient is -4, as (2x+4)^2 = 4(x+2)^2. The double root appears twice, both as
  // a root and as a factor.
  const RationalFunction function = calculated("-(x^2-x+1.25)*(x^2+1)*x*(2*x+4)^2");
  const FactorTexts texts = factor_texts(function.numerator, function.roots);
  EXPECT_EQ(texts.real_roots, (std::vector<std::string>{"-2", "-2", "0"}));
  EXPECT_EQ(texts.complex_roots, (std::vector<std::string>{"i", "-i", "1/2 +i", "1/2 -i"}));
  EXPECT_EQ(texts.product, "-4*(x+2)*(x+2)*x*(x^2+1)*(x^2-x+1.25)");

  const RationalFunction tiny = calculated("x^2-4E-12");
  EXPECT_EQ(factor_texts(tiny.numerator, tiny.roots).product, "(x+2E-6)*(x-2E-6)");
}

TEST(RationalResults, ValuesExistEverywhereButAtPoles) {
  // A Real6 cannot hold the root of 2, so the denominator is not quite 0 here, yet the place
  // counts as the pole.
  EXPECT_FALSE(function_value(calculated("1", "1E9*x^2-2E9"), Real6(std::sqrt(2.0L))));
  EXPECT_FALSE(function_value(calculated("1", "x^2-2"), 1.41421L));
  // The value would be 1E140, which is refused although an Extended can hold it.
  EXPECT_FALSE(function_value(calculated("x^14"), 1e10));
  EXPECT_NEAR(function_value(calculated("1", "x^5"), 0.1L).value(), 1e5, 1e-9);
  // The sum is (x-1)^14, and has to be expanded.
  EXPECT_NEAR(function_value(calculated("1", "(x-1)^14+0"), 1.1L).value(), 1e14, 1);
}

TEST(RationalResults, IntegralsWhereTheAntiderivativeCancels) {
  const auto integral = [](const char* numerator, const char* denominator, Extended a, Extended b) {
    return definite_integral(calculated(numerator, denominator), a, b).value();
  };
  // The antiderivative is 1E6*arctan(1E6*x), which rises by 1E6*π over these bounds.
  EXPECT_NEAR(integral("1", "x^2+1E-12", -1e30L, 1e30L), 1e6 * PI, 1e-6);
  EXPECT_NEAR(integral("1", "x", 1, 1e-30L), -30 * std::log(10.0L), 1e-12);
  // An odd function between opposite bounds: exactly 0, though the powers at the ends are 1E28.
  EXPECT_EQ(integral("x^13", "", -100, 100), 0);
  // The geometric series in x/100.
  EXPECT_NEAR(integral("100*x^14", "100-x", 0, 1), 1.0L / 15 + 0.01L / 16 + 0.0001L / 17, 1e-7);
}

}  // namespace
}  // namespace orvalto::rational
