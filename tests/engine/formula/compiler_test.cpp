/*
 * Checks the formula compiler by its compiled text, by its messages and by the values that the
 * evaluator gets from its output. Tables fix single cases, and seeded random loops then compare
 * values, look for compiled texts that cannot be evaluated, and feed in arbitrary bytes. Compiler
 * and evaluator report through the global FormulaErrorFlag, and the variables are global too, so a
 * test sets the variables first and reads the flag before the next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/formula/formula.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"
#include "tests/engine/formula/random_formula.h"

namespace orvalto {
namespace {

// The compiled text, or the message.
std::string outcome(std::string_view source, std::string_view letters = "x") {
  // compile_formula returns true when it fails.
  CompiledFormula compiled;
  return compile_formula(letters, source, compiled) ? FormulaErrorText : compiled;
}

// A failure of either step becomes NAN, which equals nothing, so a comparison with an expected
// value cannot pass by accident.
Extended value_of(std::string_view source) {
  CompiledFormula compiled;
  if (compile_formula("xpt", source, compiled)) return NAN;
  // The flag tells about this evaluation only once it has run.
  const Extended value = evaluate_formula(compiled);
  return FormulaErrorFlag ? NAN : value;
}

std::string repeated(std::string_view piece, int count) {
  std::string text;
  while (count-- > 0) text += piece;
  return text;
}

// With "(" and depth 2 this gives ((x)).
std::string nested(std::string_view opener, int depth, std::string_view closer = ")") {
  return repeated(opener, depth) + "x" + repeated(closer, depth);
}

TEST(Compiler, WritesTheCompiledAlphabet) {
  // Blanks vanish, a decimal comma becomes a point, and a comma ends the text. Whole exponents
  // stay as they are, while X^2.5 is rewritten with m and n. The exponent 1/3 adds a factor q of
  // the base, which 2/3 does not.
  const std::map<std::string, std::string> cases{
      {"SIN(2*X)+X^2.5", "a(2*X)+m(2.5*n(X)),"},
      {"X^(1/3)", "m(1/3*n(p(X)))*q(X),"},
      {"X^(2/3)", "m(2/3*n(p(X))),"},
      {"(x+1)^(1/3)", "m(1/3*n(p((X+1))))*q((X+1)),"},
      {"x^(1/2)", "m(1/2*n(X)),"},
      {"2^(x-1)", "m((X-1)*n(2)),"},
      {"2^-x", "m(-X*n(2)),"},
      {"1E-3^x", "m(X*n(1E-3)),"},
      {"x^-3+x^32750", "X^-3+X^32750,"},
      {"BO(X<=1)", "r(X$1$2),"},
      {"bo(-x<>-1)", "r(-X$-1$6),"},
      {"√2*π-√x"_cp, "o(2)*O-o(X),"},
      {" - 1,5 * Sin (x) ", "-1.5*a(X),"},
      {"1E36+10e35+1E-36+0E36", "1E36+10E35+1E-36+0E36,"},
      {"12345.67890+5.+.5", "12345.67890+5.+.5,"},
      {nested("(", 30), upper_case(nested("(", 30)) + ","},
  };
  for (const auto& [source, compiled] : cases) EXPECT_EQ(outcome(source), compiled) << source;
  EXPECT_EQ(outcome("Y*x", "xy"), "Y*X,");
}

TEST(Compiler, NamesTheFault) {
  // Many sources sit just beyond a limit that the table above still accepts: 1E36 but not 1E37,
  // the power 32750 but not 32751, 30 nested brackets but not 31, and 11 characters in a plain
  // number but not 12.
  const std::map<std::string, std::vector<std::string>> cases{
      {" Syntax error!",
       {"",          " ",     "x+",     "(x+",       "x*-2",        "x* -2",   "x+ +1",  "()",
        "2x",        "xy",    "2(x+1)", "(x+1)2",    "(x)(x)",      "2ent(x)", "sin",    "sinx",
        ".",         "1.2.3", ")x(",    "x<1",       "log(x)",      "x$1",     "√25"_cp, "√"_cp,
        "√(x+1)"_cp, "pi",    "*x",     "bo((x<1))", "sin(x)^(1/3)"}},
      {" Syntax error: in brackets!", {"(x", "sin(x))"}},
      {" Syntax error! Too many brackets!", {nested("(", 31)}},
      {" Syntax error: in brackets! Too many brackets!", {"(" + nested("(", 30)}},
      {" Syntax error in the expression with E !",
       {"1E37", "2E36", "0.5E-36", "E5", "1E", "1E2E3", "1E00001", "1E2.5", "e^x", "1.2.3E1"}},
      {" Syntax error: Number too long!", {"123456789012", "x+0.1234567890"}},
      {" Syntax error: Wrong variable!", {"x+y", "p"}},
      {" Syntax error in the function BO!",
       {"bo(x)", "bo(x=>1)", "bo(x>>1)", "bo(x<)", "bo(<x)", "bo(x<=)", "bo(x<1)^2"}},
      {" Syntax error in the power function!",
       {"x^(2)", "x^32751", "x^99999999999", "^2", "x^", "x*^2", "x^2^3", "2^x^2", "x^0.5^2"}},
  };
  for (const auto& [message, sources] : cases) {
    for (const std::string& source : sources) EXPECT_EQ(outcome(source), message) << source;
  }
}

TEST(Compiler, RefusesWhatOutgrowsAText) {
  // 126 times "x+" are 252 characters; "10" and the closing comma bring them to 255, the longest
  // compiled text. One more digit is refused.
  EXPECT_EQ(outcome(repeated("x+", 126) + "10").size(), MAX_TEXT_LENGTH);
  EXPECT_EQ(outcome(repeated("x+", 126) + "100"), " Syntax error!");
  // The source has only 151 characters, but each x^.5 grows when it is rewritten, so the limit
  // must hold for the output as well.
  EXPECT_EQ(outcome(repeated("x^.5+", 30) + "1"), " Syntax error!");
  // A cube root writes its base twice, so 15 nested ones would double the text 15 times.
  EXPECT_EQ(outcome(nested("(", 15, ")^(1/3)")), " Syntax error!");
}

TEST(Compiler, DeepestNestingEvaluates) {
  FormulaVariables['X'] = 2;
  // Each of the 28 levels adds 1 to the 2 in the middle.
  EXPECT_EQ(value_of(nested("1+1*abs(", 28)), 30);
  EXPECT_EQ(value_of(nested("bo(0<", 30)), 1);
}

TEST(Compiler, RandomFormulasKeepTheirValues) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> variable(-2, 2);
  std::set<char> functions_seen;
  int checked = 0;
  for (int round = 0; round < 100'000; ++round) {
    // random_formula is not handed the variables, so they must be set before it works out the
    // value to compare with.
    for (const char letter : {'X', 'P', 'T'}) FormulaVariables[letter] = variable(random);
    RandomFormula formula = random_formula(random, 1 + round % 4);
    // Compiling can lengthen a text, so a long one might be refused for its size alone.
    if (std::isnan(formula.value) || formula.text.size() > 70) continue;
    formula.text = with_pi_sign(formula.text);
    const std::string compiled = outcome(formula.text, "xpt");
    ASSERT_FALSE(FormulaErrorFlag) << formula.text << compiled;
    // The tolerance is absolute near 0 and relative for large values: 1e-9 at 0, about 1e-6 at
    // 1000.
    ASSERT_NEAR(value_of(formula.text), formula.value, 1e-9 * (1 + std::fabs(formula.value)))
        << formula.text;
    std::ranges::copy_if(compiled, std::inserter(functions_seen, functions_seen.end()),
                         is_function_code);
    ++checked;
  }
  // Without a least count the loop could skip nearly everything and still pass.
  EXPECT_GT(checked, 40'000);
  // Fails when a function code no longer turns up in the compiled formulas.
  EXPECT_EQ(functions_seen.size(), 19);
}

// Made of pieces that are defined everywhere, so an evaluation can fail only by being unreadable.
TEST(Compiler, WhateverCompilesCanBeEvaluated) {
  // There is no division, and the closing bracket stands twice because several pieces open one.
  const std::vector<std::string> pieces{"x", "2", ".", "E-1", "+", "-",    "*",    "^0",  " ",
                                        "(", ")", ")", "<",   "=", "ent(", "sin(", "bo(", "π"_cp};
  std::mt19937 random(2);
  FormulaVariables['X'] = 0.5;
  int accepted = 0;
  for (int round = 0; round < 500'000; ++round) {
    std::string source;
    for (int count = 1 + round % 7; count > 0; --count) source += pieces[random() % pieces.size()];
    CompiledFormula compiled;
    // A digit behind "^0" would make another power of it, as in x^02, so the power is let through
    // only at the end of the text.
    if (contains(source, '^') && !source.ends_with("^0")) continue;
    if (compile_formula("x", source, compiled)) continue;
    evaluate_formula(compiled);
    ASSERT_FALSE(FormulaErrorFlag) << source << " as " << compiled;
    ++accepted;
  }
  EXPECT_GT(accepted, 10'000);
}

// The sanitizers are the judge; each text lies in a block of its exact size.
TEST(Compiler, SurvivesAnyBytes) {
  // The letters of every function name, so that the names are cut off at every place too.
  const std::string alphabet = "0129.,E+-*/^(((()))<=>$XOPabmnrtBSINCOTAHXPLQRG √π"_cp;
  std::mt19937 random(3);
  for (int round = 0; round < 200'000; ++round) {
    // Most texts have up to 9 bytes, but each fiftieth round may draw up to 399, well beyond the
    // longest compiled text. An empty one may come with a null pointer.
    std::vector<char> bytes(random() % (round % 50 == 0 ? 400 : 10));
    for (char& c : bytes) c = random() % 20 == 0 ? random() : alphabet[random() % alphabet.size()];
    CompiledFormula compiled;
    if (!compile_formula("x", {bytes.data(), bytes.size()}, compiled)) evaluate_formula(compiled);
    // Three rounds in four get a proper end, so that the evaluator is not stopped by its absence
    // alone; the fourth keeps what was drawn.
    if (!bytes.empty() && round % 4 != 0) bytes.back() = FORMULA_END;
    const Extended value = evaluate_formula({bytes.data(), bytes.size()});
    // A failed evaluation returns exactly 0, and any other result must fit into a Real6.
    ASSERT_TRUE(FormulaErrorFlag ? value == 0 : fits_real6(value));
  }
  // Recursion without a depth limit would exhaust the stack here.
  evaluate_formula(repeated("(", 1'000'000) + ",");
  EXPECT_TRUE(FormulaErrorFlag);
}

TEST(Compiler, NumbersWrittenIntoAFormulaKeepTheirValue) {
  std::mt19937 random(4);
  // The exponents go beyond 36, where the compiler refuses a plain 1E37, so formula_number must
  // write such values in another way.
  std::uniform_real_distribution<double> exponent(-36.9, 38.2);
  for (int round = 0; round < 20'000; ++round) {
    const Real6 value = std::pow(10, exponent(random)) * (round % 2 == 0 ? 1 : -1);
    const std::string text = formula_number(value, 14);
    ASSERT_EQ(Real6(value_of(text)), value) << text;
  }
  // A sign straight behind an operator is a syntax error, so a negative number needs as_operand:
  // 1/(-0.5)^2 is 4.
  EXPECT_EQ(value_of("1/" + as_operand(formula_number(-0.5, 5)) + "^2"), 4);
  EXPECT_NEAR(value_of("1/" + as_operand(format_number(std::sqrt(0.75))) + "^2"), 4.0 / 3, 1e-15);
  EXPECT_TRUE(std::isnan(value_of(formula_number(INFINITY, 5))));
}

}  // namespace
}  // namespace orvalto
