/*
 * Checks derivatives by their exact text, by their compiled form and, for high orders, by their
 * value at 0. Typed text is compiled first; differentiate_formula then returns the readable
 * derivative and writes the compiled one, ended by a comma, to its last argument. Higher orders
 * come from passing the same variable as input and output, so a mistake in one order carries over
 * to the next. Refusals are seen in DerivativeErrorFlag and in the emptied results. The last test
 * calls the simplifier directly on compiled text.
 */
#include "engine/symbolic/derivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/symbolic/simplifier.h"
#include "platform/text.h"

namespace orvalto {
namespace {

// compile_formula returns true on failure. The check is an EXPECT because a fatal ASSERT may only
// stand in a function that returns void.
CompiledFormula compiled(std::string_view typed) {
  CompiledFormula formula;
  EXPECT_FALSE(compile_formula("XYTPQ", from_utf8(typed), formula)) << typed;
  return formula;
}

std::string derivative(std::string_view typed, char letter = 'x') {
  CompiledFormula derived;
  return to_utf8(differentiate_formula(letter, compiled(typed), derived));
}

// Each row is a formula and its first, second, ... derivative.
void expect_derivatives(const std::vector<std::vector<std::string_view>>& rows) {
  // Each order starts from the compiled form of the one before, not from the text shown. For {"x",
  // "1", "0"}, x gives 1 and that 1 gives 0.
  for (const auto& row : rows) {
    CompiledFormula formula = compiled(row.front());
    for (std::size_t order = 1; order < row.size(); ++order) {
      EXPECT_EQ(to_utf8(differentiate_formula('x', formula, formula)), row[order])
          << "derivative " << order << " of " << row.front();
    }
  }
}

// piece(1) + separator + ... + piece(count)
std::string joined(int count, char separator, const std::function<std::string(int)>& piece) {
  // Pieces are numbered from 1 and at least one is written, even for a count of 0.
  std::string text = piece(1);
  for (int i = 2; i <= count; ++i) text += separator + piece(i);
  return text;
}

// The comparison is by text, so an equal expression with its terms in another order fails. Steps
// and kinks count as flat: ent gives 0, and abs gives sgn and then 0.
TEST(Derivative, EveryFunctionHasItsTextbookForm) {
  expect_derivatives({
      {"x", "1", "0"},
      {"p+π", "0"},
      {"sin(x)", "cos(x)", "-sin(x)", "-cos(x)", "sin(x)"},
      {"tan(x)", "1/(cos(x))^2", "2*sin(x)/(cos(x))^3"},
      {"cot(x)", "-1/(sin(x))^2"},
      {"arcsin(x)", "1/sqrt(1-x^2)"},
      {"arccos(x)", "-1/sqrt(1-x^2)"},
      {"arctan(x)", "1/(1+x^2)", "-2*x/(1+x^2)^2", "(6*x^2-2)/(1+x^2)^3", "24*x*(1-x^2)/(1+x^2)^4"},
      {"arccot(x)", "-1/(1+x^2)"},
      {"sinh(x)", "cosh(x)", "sinh(x)"},
      {"tanh(x)", "1/(cosh(x))^2"},
      {"coth(x)", "-1/(sinh(x))^2"},
      {"exp(x)", "exp(x)"},
      {"ln(x)", "1/x", "-1/x^2", "2/x^3", "-6/x^4"},
      {"sqrt(x)", "1/2/sqrt(x)", "-1/4/(sqrt(x))^3"},
      {"abs(x)", "sgn(x)", "0"},
      {"ent(x)", "0"},
  });
}

// A power behind a call belongs to the argument: sin(x)^2 means sin(x^2) and gives 2*x*cos(x^2).
// Coefficients are multiplied out in the form they were typed in: 2.5*1.5 is 3.75 and 3.75*0.5 is
// 1.875, while 1/3 times -2/3 stays the fraction -2/9.
TEST(Derivative, PowersAreShownAsPowers) {
  expect_derivatives({
      {"x^2-2", "2*x", "2", "0"},
      {"x^3+x^2+x", "3*x^2+2*x+1", "6*x+2"},
      {"x^1+(x+2)^+1+x^0", "2"},
      {"(x-1)^3", "3*(x-1)^2"},
      {"sin(x)^2", "2*x*cos(x^2)"},
      {"x^2.5", "2.5*x^1.5", "3.75*x^0.5", "1.875*x^(-0.5)"},
      {"x^(1/3)", "1/3*x^(-2/3)", "-2/9*x^(-5/3)"},
      {"x^p", "p*x^(p-1)", "p*(p-1)*x^(p-2)"},
      {"2^x", "ln(2)*2^x"},
      {"x^x", "(1+ln(x))*x^x"},
  });
}

// Common factors must cancel before the next order. For ln(x)/x the second derivative is first
// (-x-2*x*(1-ln(x)))/x^4; one x cancels and (2*ln(x)-3)/x^3 remains.
TEST(Derivative, ProductsQuotientsAndChainsAreCollected) {
  expect_derivatives({
      {"x*sin(x)", "sin(x)+x*cos(x)", "2*cos(x)-x*sin(x)"},
      {"x*exp(x)", "(1+x)*exp(x)", "(2+x)*exp(x)", "(3+x)*exp(x)"},
      {"x*ln(x)", "1+ln(x)", "1/x"},
      {"ln(x)/x", "(1-ln(x))/x^2", "(2*ln(x)-3)/x^3"},
      {"sin(x)/x", "(x*cos(x)-sin(x))/x^2"},
      {"(x+1)/(x-1)", "-2/(x-1)^2", "4/(x-1)^3"},
      {"x/(x^2+1)", "(1-x^2)/(x^2+1)^2", "2*x*(x^2-3)/(x^2+1)^3"},
      {"exp(-x^2)", "-2*x*exp(-x^2)", "(4*x^2-2)*exp(-x^2)"},
      {"exp(x)*sin(x)", "(cos(x)+sin(x))*exp(x)", "2*cos(x)*exp(x)"},
      {"(sin(x))^2", "sin(2*x)", "2*cos(2*x)"},
      {"ln(cos(x))", "-tan(x)"},
      {"ln(abs(x))", "1/x"},
      {"ln(x+sqrt(1+x^2))", "1/sqrt(1+x^2)"},
      {"sqrt(1-x^2)", "-x/sqrt(1-x^2)"},
      {"sin(π*x)", "π*cos(π*x)"},
  });
}

// Factors are merged only where the number stays exact. In x^2/65536/65537 the 2 from the power
// reduces 65536 to 32768, but 65537 stays a divisor of its own. 0.5/3 has no finite decimal form
// and becomes 1/6.
TEST(Derivative, NumbersKeepTheirValue) {
  expect_derivatives({
      {"x/2E3", "0.0005"},
      {"x/2E-3", "500"},
      {"0.0000015*x^2", "0.000003*x"},
      {"1.23456789*x^2", "2.46913578*x"},
      {"0.5*x/3", "1/6"},
      {"6.02E23*x^2", "1.204E24*x"},
      {"x^2/65536/65537", "1/32768*x/65537"},
      {"sin(x/9.81)", "cos(x/9.81)/9.81", "-sin(x/9.81)/9.81^2"},
      {"99999999977*x^3", "3*99999999977*x^2"},
  });
}

// The letter may be given in either case. One that does not occur gives 0, with the compiled form
// "0,".
TEST(Derivative, OtherLettersAreConstants) {
  EXPECT_EQ(derivative("p*x^2+q*x", 'P'), "x^2");
  EXPECT_EQ(derivative("x^2*y^3+x", 'y'), "3*x^2*y^2");
  EXPECT_EQ(derivative("x^p", 'p'), "ln(x)*x^p");
  CompiledFormula derived;
  EXPECT_EQ(differentiate_formula('t', compiled("sin(x)"), derived), "0");
  EXPECT_EQ(derived, "0,");
}

TEST(Derivative, ComparisonsComeBackUnchanged) {
  CompiledFormula derived;
  // The comparison is a constant factor and its inside is copied as it stands: x+0 is not
  // shortened to x.
  EXPECT_EQ(differentiate_formula('x', compiled("x^2*bo(x+0<=1)"), derived), "2*x*bo(x+0<=1)");
  EXPECT_EQ(derived, "2*X*r(X+0$1$2),");
  EXPECT_EQ(derivative("x*bo(bo(x>0)<>bo(x=p))"), "bo(bo(x>0)<>bo(x=p))");
  // The pole of one piece must not spread to the other.
  EXPECT_EQ(derivative("ln(x)*bo(p=1)+x*bo(p=2)"), "bo(p=2)+bo(p=1)/x");

  // Twelve different comparisons, bo(x>11) to bo(x>22), which must come back complete and in their
  // order.
  const auto step = [](int i) { return concat("bo(x>", i + 10, ')'); };
  EXPECT_EQ(derivative("x*(" + joined(12, '+', step) + ")"), joined(12, '+', step));
}

// The derivative is 1+ln(p*x). With x = -2 and p = -3 the product is 6 and the logarithm exists;
// split into ln(p)+ln(x) it would be undefined there.
TEST(Derivative, LogarithmOfAProductKeepsItsDomain) {
  CompiledFormula derived;
  differentiate_formula('x', compiled("x*ln(p*x)"), derived);
  FormulaVariables['X'] = -2;
  FormulaVariables['P'] = -3;
  EXPECT_NEAR(evaluate_formula(derived), 1 + std::log(6.0), 1e-12);
}

// The Taylor series goes to the tenth order, the listing of derivatives to the twelfth.
TEST(Derivative, HighOrdersStayShortAndRight) {
  struct Case {
    std::string_view formula;
    int order;
    double at_zero;
  };
  // The values are the coefficients of the known series, times the order's factorial.
  constexpr double FACTORIAL_9 = 362880;
  constexpr double FACTORIAL_10 = 3628800;
  // For example, exp(-x^2) has the coefficient 1/6! = 1/720 at x^12, so its twelfth derivative at
  // 0 is 12!/720. 1/(1-x-x^2) has the Fibonacci numbers as coefficients, with 89 at x^10.
  const std::vector<Case> cases{
      {"1/(1+x^2)", 12, FACTORIAL_10 * 11 * 12},
      {"1/(1-x-x^2)", 10, 89 * FACTORIAL_10},
      {"arctan(x)", 9, FACTORIAL_9 / 9},
      {"arcsin(x)", 9, FACTORIAL_9 * 35 / 1152},
      {"tan(x)", 11, 353792},
      {"tanh(x)", 9, 7936},
      {"1/cos(x)", 10, 50521},
      {"exp(-x^2)", 12, FACTORIAL_10 * 11 * 12 / 720},
      {"exp(x)*sin(x)", 10, 32},
      {"exp(sin(x))", 10, -2951},
      {"exp(x)/(1+x)", 10, 1334961},
      {"1/(1+exp(-x))", 9, 31.0 / 4},
      {"sqrt(1+x)", 10, -FACTORIAL_10 * 2431 / 262144},
      {"(1+x)^0.5", 10, -FACTORIAL_10 * 2431 / 262144},
      {"ln((1+x)/(1-x))", 9, 2 * FACTORIAL_9 / 9},
      {"sin(x^2)", 10, FACTORIAL_10 / 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    CompiledFormula formula = compiled(c.formula);
    for (int order = 1; order <= c.order; ++order) {
      const std::string display = differentiate_formula('x', formula, formula);
      // Fatal, because a refusal leaves only "," in formula and further orders would mean nothing.
      ASSERT_FALSE(DerivativeErrorFlag) << "order " << order;
      if (order <= 4) {
        EXPECT_LE(display.size(), 72) << "one line of the listing: " << display;
      }
    }
    FormulaVariables['X'] = 0;
    // The tolerance is relative, so a case needs a value other than 0 at x = 0.
    EXPECT_NEAR(evaluate_formula(formula), c.at_zero, 1e-9 * std::abs(c.at_zero)) << formula;
  }
}

// derived starts with a valid formula, so the check shows that a refusal clears the output and
// does not leave the old content there.
void expect_refusal(const CompiledFormula& formula) {
  SCOPED_TRACE(formula);
  CompiledFormula derived = "X,";
  EXPECT_EQ(differentiate_formula('x', formula, derived), "");
  EXPECT_EQ(derived, ",");
  EXPECT_TRUE(DerivativeErrorFlag);
}

TEST(Derivative, ThirtySlotsAreTheLimit) {
  // Piece i is x^(i+1): 31 pieces run from x^2 to x^32 and are refused, 30 end with x^31, whose
  // derivative is 31*x^30.
  const auto power = [](int i) { return concat("x^", i + 1); };
  expect_refusal(compiled(joined(31, '+', power)));
  EXPECT_TRUE(derivative(joined(30, '+', power)).ends_with("+31*x^30"));
  // The refusal above set the flag; the successful call in between must have cleared it.
  EXPECT_FALSE(DerivativeErrorFlag);
}

TEST(Derivative, WhatOutgrowsALimitIsRefusedAndNeverCut) {
  // The chain rule gives one factor for each level, each with a nesting of its own, so the
  // derivative grows much faster than the formula.
  const auto nested = [](std::string_view function, int depth) {
    std::string text = "x";
    for (int i = 0; i < depth; ++i) text = concat(function, '(', text, ')');
    return compiled(text);
  };
  expect_refusal(nested("exp", 13));  // the compiled derivative
  expect_refusal(nested("cosh", 9));  // only its readable form
  // The derivative would need the exponent -32769, which no longer fits in 16 bits.
  expect_refusal("X^-32768,");
  // An empty formula: nothing but the terminator.
  expect_refusal(",");
}

TEST(Simplifier, RewritesWholePiecesOnly) {
  // The cases with 21 guard against matching part of a number: 21-(a(X))^2 must not be taken for
  // 1-(a(X))^2, nor the power 21 for a 2. Others stay unchanged because a rule holds in one
  // direction only: a(e(X)) becomes X, e(a(X)) does not.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"X*0+1", "1"},
      {"2*-X", "-2*X"},
      {"X-(1-Y)", "X+Y-1"},
      {"((X)^2)^3", "X^6"},
      {"X+X", "2*X"},
      {"X-X", "0"},
      {"3*X+5*X", "8*X"},
      {"12/8*X", "3/2*X"},
      {"X/(Y*Z/P)", "P*X/Y/Z"},
      {"0.5", "0.5"},
      {"2/4", "1/2"},
      {"0.00000005", "5*10^-8"},
      {"10^-7", "10^-7"},
      {"n(1)+m(0)", "1"},
      {"(m(X))^3", "m(3*X)"},
      {"X/o(X)", "o(X)"},
      {"o(X^2)", "p(X)"},
      {"p(X)/X", "q(X)"},
      {"(q(X))^2", "(q(X))^2"},
      {"a(e(X))", "X"},
      {"e(a(X))", "e(a(X))"},
      {"a(X)/b(X)", "c(X)"},
      {"c(X)*b(X)", "a(X)"},
      {"a(X)*b(X)", "1/2*a(2*X)"},
      {"(b(X))^2-(a(X))^2", "b(2*X)"},
      {"1-(a(X))^2", "(b(X))^2"},
      {"21-(a(X))^2", "21-(a(X))^2"},
      {"-1-(a(X))^2", "-1-(a(X))^2"},
      {"1-(a(X))^2*X", "1-X*(a(X))^2"},
      {"1-(a(X))^21", "1-(a(X))^21"},
  };
  for (const auto& [before, after] : cases) {
    // The simplifier works in place on text that ends with a comma, and the comma must still be
    // there afterwards.
    std::string text = before + ",";
    symbolic::simplify_expression(text);
    EXPECT_EQ(text, after + ",") << before;
  }
}

}  // namespace
}  // namespace orvalto
