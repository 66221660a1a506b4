/*
 * Sends formula texts through rewrite_function and evaluate_complex_formula with one fixed list of
 * numbers, then compares the shown value or the fault message. The helper answer joins both steps,
 * so a case may fail in translation or in evaluation and still be compared as plain text. Expected
 * texts are UTF-8 while the calculator has its own character set, so the helpers convert on the
 * way in and out. Two further tests look past the text, at the root count of a formula and at the
 * rounding of single values.
 */
#include "complex/calculation.h"

#include <gtest/gtest.h>

#include "complex/value_text.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

// z4 has no value.
const std::array<std::optional<Complex>, 5> NUMBERS{Complex(60000), Complex(0, 0.5L), Complex(-4),
                                                    std::nullopt, Complex(0.0001L)};

// The value as it is shown, or the message.
std::string answer(std::string_view text) {
  const Outcome<Calculation> calculation = rewrite_function(text, NUMBERS);
  // A translation fault ends here, since there is then no calculation to evaluate; a fault of the
  // evaluation itself is reported two lines below.
  if (!calculation.ok()) return std::string(fault_message(calculation.fault));
  const Outcome<Complex> result = evaluate_complex_formula(calculation.value);
  return to_utf8(result.ok() ? rounded_text(result.value) : fault_message(result.fault));
}

void expect_answers(std::initializer_list<std::pair<std::string, std::string>> cases) {
  for (const auto& [text, expected] : cases) EXPECT_EQ(answer(from_utf8(text)), expected) << text;
}

std::string repeated(std::string_view piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

TEST(ComplexCalculator, KeepsTheValueOfSmallAndRealSubResults) {
  // Sub-results must not be rounded to the shown decimals: 1/30000 would become 0, but times z1 =
  // 60000 it has to give 2. Likewise the square root of z5 = 0.0001 is 0.01.
  expect_answers({{"1/30000*z1", "2"},
                  {"2/abs(z2)", "4"},
                  {"Re(z3)^2", "16"},
                  {"z5^(1/2)", "0.01"},
                  {"z5^(-1)", "10000"},
                  {"(i-i)^(1/3)", "0"},
                  {"i+sqrt(0)", "i"},
                  {"ln(exp(2)^3)", "6"},
                  {"i*(-8)^(1/3)", "-2*i"},
                  {"2^0,5*i", "√2*i"},
                  {"ent(2.5)*i+bo(1<2)", "1+2*i"}});
}

// Conjugates, powers, products and quotients work on the angles, which may give one there -π;
// a sum is worked out in the cartesian form, which gives π.
TEST(ComplexCalculator, TheNegativeAxisHasTheAngleThatTheNumberWasGiven) {
  // z3 is -4 with the angle π, so its conjugate has -π and half of that gives -2*i instead of 2*i.
  // The angle of 1-i is -π/4, and its fourth power lands on -π without being turned to π.
  expect_answers({{"sqrt(z3)", "2*i"},
                  {"sqrt(z3_)", "-2*i"},
                  {"arg(z3_)", "-π"},
                  {"arg(z3_^(-1))", "π"},
                  {"arg(z3_^3)", "-π"},
                  {"arg(z3_*2)", "-π"},
                  {"arg(1/z3_)", "π"},
                  {"arg((1-i)^4)", "-π"},
                  {"arg((1-i)*(-1-i))", "-π"},
                  {"ln(z3_)", "1.3863-π*i"},
                  {"arg(-z1)", "π"},
                  {"arg(-z3_)", "0"},
                  {"ln(exp(-i*π))", "π*i"},
                  {"arg(-2)", "π"},
                  {"arg(z3_+0)", "π"},
                  {"arg(z3_-z3)", "0"}});
}

TEST(ComplexCalculator, EachFaultHasItsMessage) {
  // z4 has no value and z6 lies beyond the list; both count as errors of the text, not of the
  // calculation.
  for (const char* text : {"sgn(z1)", "sin(1)", "z1__", "i_", "z4", "z6", "z", "x", "2*-i", "(i",
                           ")i(", "()", "i^2^3", "z1^", "2(i)", "abs", "ent(i)", "1<2"}) {
    EXPECT_EQ(answer(text), " Syntax error!") << text;
  }
  // These exponents are refused by their written form: i^(1+1) fails although its value is 2, and
  // 40000 is too large. The exponent 32767 below is accepted, and there the result overflows
  // instead.
  for (const char* text : {"i^0.5", "i^1E-1", "i^p", "i^(1/0)", "i^(1+1)", "2^i", "i^40000"}) {
    EXPECT_EQ(answer(text), " Error in the power function!") << text;
  }
  expect_answers({{"1/(i-i)", " Error!"},
                  {"(i-i)^-1", " Error!"},
                  {"z1^32767", " Error!"},
                  {"i+(-4)^(1/2)", " The function is not defined!"},
                  {"ln(i-i)", " Fehler!"},
                  {"exp(z1)", " Fehler!"}});
}

TEST(ComplexCalculator, HasTwentyTemporariesAndGetsThemBackFromRealFunctions) {
  // Here count additions join count + 1 terms, so count = 20 must show 21*i, and one more addition
  // is too much.
  for (int count = 2; count <= 20; ++count) {
    EXPECT_EQ(answer("i" + repeated("+i", count)), concat(count + 1, "*i"));
  }
  EXPECT_EQ(answer("i" + repeated("+i", 21)), " Your function is too complicated!");
  // abs(i+i) is 2, so 25 of them make 50. More calls than there are temporaries work only if a
  // real function gives back those of its argument.
  EXPECT_EQ(answer("0" + repeated("+abs(i+i)", 25)), "50");
}

TEST(ComplexCalculator, OnlyAFormulaThatIsOnePowerHasSeveralValues) {
  // The fraction is reduced first: 2/4 has two values like 1/2, and 4/2 has one. In z3^1/2 the
  // power ends before the division, and 8^(1/3) is a real root with a single value.
  const std::pair<const char*, int> cases[] = {
      {"z3^(1/3)", 3}, {"(1+z3)^(-2/5)", 5}, {"sqrt(z3)", 2},   {"(i^(1/4))", 4}, {"z3^(2/4)", 2},
      {"z3^(4/2)", 1}, {"1+z3^(1/2)", 1},    {"2*z3^(1/2)", 1}, {"z3^1/2", 1},    {"8^(1/3)", 1}};
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(rewrite_function(text, NUMBERS).value.root_count(), count) << text;
  }
}

TEST(ComplexValueText, IsRoundedAndExactOnlyWhereThatIsTrue) {
  // An exact form is shown only if it fits closely enough: 0.3338 must not turn into 1/3, nor
  // 2.449 into √6 = 2.4495.
  const std::pair<Extended, const char*> cases[] = {{1 / 3.0L, "1/3"},
                                                    {0.3338L, "0.3338"},
                                                    {2.449L, "2.449"},
                                                    {-0.00004L, "0"},
                                                    {-12345.6789L, "-12345.679"},
                                                    {12345678.1L, "12345678.1"},
                                                    {9.99996L, "10"},
                                                    {3e10L, "3E10"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(rounded_text(value), text);
  EXPECT_EQ(rounded_text(Complex(1.23456L, -1)), "1.2346-i");
  EXPECT_EQ(to_utf8(polar_text({1e-6L, 2})), "r= 0  Φ= 0= 0°");
}

}  // namespace
}  // namespace orvalto::zeta
