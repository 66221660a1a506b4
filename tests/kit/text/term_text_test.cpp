/*
 * Covers the text pieces that formulas are put together from: numbers, brackets, and signed terms
 * joined into polynomials and complex numbers. Expected strings are exact, since signs, omitted
 * ones and blanks are the point.
 */
#include "kit/text/term_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/text.h"

namespace orvalto {
namespace {

TEST(TermText, WritesNumbersAsShortAsTheyCanBe) {
  EXPECT_EQ(formula_number(Real6(9.3), 11), "9.3");
  EXPECT_EQ(formula_number(-1200, 11), "-1200");
  EXPECT_EQ(formula_number(0.00025, 11), "0.00025");
  EXPECT_EQ(formula_number(1.5e-12, 11), "1.5E-12");
  EXPECT_EQ(formula_number(2e36, 11), "(2E33*1000)");
  EXPECT_EQ(formula_number(1e-60, 11), "0");
  EXPECT_EQ(formula_number(2.0 / 3, 4), "0.6667");
}

TEST(TermText, TellsWhatAShownNumberStandsFor) {
  // The returned value is what the text says, not what was passed in: 0.3338 is shown as 1/3 and
  // yields 1/3, and 0.000026 yields 0.00003.
  const std::pair<Extended, ShownNumber> cases[] = {
      {0.3338L, {"1/3", 1.0L / 3}},
      {-4.899L, {"-2*√6"_cp, -std::sqrt(24.0L)}},
      {0.7071L, {"1/√2"_cp, std::sqrt(0.5L)}},
      {0.7859L, {"π/4"_cp, std::atan(1.0L)}},
      {0.000026L, {"0.00003", 0.00003L}},
      {-2.5e-7L, {"-2.5E-7", -2.5e-7L}},
      {1234567890.25L, {"1234567890", 1234567890}},
      {-2e37L, {"-(2E34*1000)", -2e37L}},
  };
  for (const auto& [value, expected] : cases) {
    const ShownNumber shown = shown_number(value);
    EXPECT_EQ(shown.text, expected.text);
    // Comparing the ratio with 1 makes the tolerance relative, so it suits both -2e37 and -2.5e-7.
    EXPECT_NEAR(shown.value / expected.value, 1, 1e-15) << shown.text;
  }
}

TEST(TermText, BracketsOnlyWhatNeedsIt) {
  // A minus after E or ^ belongs to the exponent and needs no brackets. as_operand is stricter and
  // brackets even 1/2.
  for (const char* text : {"1/2", "1E-3", "p^-2"}) EXPECT_EQ(as_factor(text), text);
  EXPECT_EQ(as_factor("-2"), "(-2)");
  EXPECT_EQ(as_factor("p+1"), "(p+1)");
  for (const char* text : {"2.5", "p"}) EXPECT_EQ(as_operand(text), text);
  EXPECT_EQ(as_operand("1/2"), "(1/2)");
  EXPECT_EQ(as_operand("sin(1)"), "(sin(1))");
}

TEST(TermText, JoinsTerms) {
  using Texts = std::vector<std::string>;
  // Coefficients start with the constant term, so the last "-1" becomes -x^4. Zero terms vanish
  // and a factor of 1 is left out.
  EXPECT_EQ(polynomial_text(Texts{"-1", "1", "0", "-1/2", "-1"}), "-x^4-1/2*x^3+x-1");
  EXPECT_EQ(polynomial_text(Texts{"1", "21", "p-1"}, "(x+2)"), "(p-1)*(x+2)^2+21*(x+2)+1");
  EXPECT_EQ(polynomial_text(Texts{"0", "0"}), "0");
  std::string sum = "x";
  // The 1 must stay here because the rest of the term begins with a division.
  append_term(sum, "1", "/(x-1)");
  append_term(sum, "-1", "x2", TermGap::Blank);
  EXPECT_EQ(sum, "x+1/(x-1) -x2");
  EXPECT_EQ(complex_text("2", "-3"), "2-3*i");
  EXPECT_EQ(complex_text("1/2", "1", TermGap::Blank), "1/2 +i");
  EXPECT_EQ(complex_text("0", "-1"), "-i");
  EXPECT_EQ(complex_text("0", "0"), "0");
}

}  // namespace
}  // namespace orvalto
