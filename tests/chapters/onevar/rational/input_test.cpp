/*
 * Follows a typed rational function from its text to a polynomial, a tidied text and a file. Fixed
 * cases pin down the accepted forms, the error messages and the limits; random formulas then check
 * that no step changes the value. Parameters live in the global FormulaVariables, so a test that
 * uses P sets it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "chapters/onevar/function_file.h"
#include "chapters/onevar/rational/decimal_polynomial.h"
#include "chapters/onevar/rational/function_text.h"
#include "chapters/onevar/rational/polynomial_input.h"
#include "engine/formula/formula.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

// The compiler's result is true on an error. Evaluation reports its own failure through the global
// flag, which must be read after evaluate_formula and before another formula is evaluated.
std::optional<Extended> formula_value(std::string_view text, Extended x) {
  CompiledFormula compiled;
  if (compile_formula(RATIONAL_LETTERS, text, compiled)) return std::nullopt;
  FormulaVariables['X'] = x;
  const Extended value = evaluate_formula(compiled);
  return FormulaErrorFlag ? std::nullopt : std::optional(value);
}

// Coefficients start with the constant term, so {-2, 0, 2} is 2x^2-2. In the fourth case the
// bracket is -x^2+3x-1; turning its sign and halving gives {0.5, -1.5, 0.5}. Where the leading
// terms cancel, as in 0.1+0.2-0.3, no tiny x^2 term may remain, or the degree would be wrong.
TEST(RationalInput, ExpandsSumsProductsAndConstants) {
  FormulaVariables['P'] = 0.1L;
  const std::pair<const char*, Polynomial> cases[] = {
      {"2*(x-1)*(x+1)", {-2, 0, 2}}, {"(x-1)^0*(x+2)*(x+3)", {6, 5, 1}},
      {"(x+1)/2*x", {0, 0.5, 0.5}},  {"-(x-(x-1)^2)*2^-1", {0.5, -1.5, 0.5}},
      {"ent(2.5)*x", {0, 2}},        {"0.1*x^2+0.2*x^2-0.3*x^2+x", {0, 1}},
      {"(p-0.1)*x^2+x", {0, 1}},
  };
  for (const auto& [text, coefficients] : cases) {
    EXPECT_EQ(read_polynomial(text, Side::Numerator).polynomial.expanded(), coefficients) << text;
  }
}

// The message depends on the kind of refusal. A form that is not accepted is a syntax error, even
// where its value would be a polynomial, as in x^(1+1).
TEST(RationalInput, RefusesWhatIsNoPolynomialOfDegree14) {
  const auto error = [](const char* text) {
    return read_polynomial(text, Side::Denominator).error;
  };
  for (const char* text :
       {"x^2+1/(x+1)", "sin(x)+1", "ent(x)+1", "x^-2+1", "x^-2", "2^x", "x^0.5", "x^p", "1/x+1",
        "x^2/x^2", "(x+1)^-1", "bo(x<1)", "2/(3*x)", "(x+1)^15/(x+1)", "x^(1+1)"}) {
    EXPECT_EQ(error(text), " Syntax error!") << text;
  }
  // These have an accepted form but fail in the calculation: x^7*(x^8+1) has degree 15, x-x leaves
  // a denominator of zero, and ln(0) has no value.
  for (const char* text : {"x^2+1/x", "(x-1)^15", "x^7*(x^8+1)", "x^100", "x/0", "ln(0)*x", "0",
                           "x-x", "(1E30*x)^2", "0^-1*x"}) {
    EXPECT_EQ(error(text), " Error!") << text;
  }
  EXPECT_EQ(error("x+t"), " Syntax error: Wrong variable!");
}

// Nine brackets pass and a tenth fails, whether they stand side by side in a sum or inside one
// another.
TEST(RationalInput, KeepsTenPolynomialsAtATime) {
  const auto sum_of_groups = [](int count) {
    std::string text = "(x+1)";
    for (int k = 2; k <= count; ++k) text += concat("+(x+", k, ')');
    return text;
  };
  EXPECT_EQ(read_polynomial(sum_of_groups(9), Side::Numerator).error, "");
  EXPECT_EQ(read_polynomial(sum_of_groups(10), Side::Numerator).error, " Error!");
  std::string nested = "x";
  for (int k = 0; k < 9; ++k) nested = concat('(', nested, "+1)");
  EXPECT_EQ(read_polynomial(nested, Side::Numerator).error, "");
  EXPECT_EQ(read_polynomial(concat('(', nested, "+1)"), Side::Numerator).error, " Error!");
  // Products go into the slot of the first factor.
  std::string product = "(x+1)";
  // Fourteen factors reach the highest degree, 14, without meeting the limit that stops a sum of
  // ten brackets.
  for (int k = 2; k <= 14; ++k) product += concat("*(x+", k, ')');
  EXPECT_EQ(read_polynomial(product, Side::Numerator).error, "");
  EXPECT_EQ(read_polynomial("2*(x+1)*3+(x-1)^2*(x+2)/4", Side::Numerator).error, "");
}

// Subtracts one exactly and asks that no coefficient is left, so a stray higher power fails as
// well as a wrong constant.
bool is_exactly_one(const DecimalPolynomial& p) {
  const DecimalPolynomial difference = decimal_sum(p, {{ExactNumber(-1)}});
  return std::ranges::all_of(difference.scaled, &ExactNumber::is_zero);
}

TEST(RationalInput, TakesTypedDecimalsAsTheyStand) {
  // Reciprocals of decimals that are decimals again, and of some that are not.
  const std::pair<DecimalParts, bool> numbers[] = {
      {{10, 0}, true},   {{2, -1}, true}, {{-25, -2}, true}, {{4, -2}, true},
      {{125, -3}, true}, {{3, 0}, false}, {{15, -1}, false}, {{7, -3}, false},
  };
  // A number is its digits times a power of ten: {-25, -2} is -0.25 with the reciprocal -4, while
  // {15, -1} is 1.5, whose reciprocal 0.666... never ends.
  for (const auto& [number, is_decimal] : numbers) {
    const DecimalPolynomial c = decimal_constant(number).value();
    const std::optional<DecimalPolynomial> reciprocal = decimal_reciprocal(c);
    ASSERT_EQ(reciprocal.has_value(), is_decimal) << number.digits << "E" << number.scale;
    if (reciprocal) {
      EXPECT_TRUE(is_exactly_one(decimal_product(c, *reciprocal)));
    }
  }

  // P holds 0.1 here, yet x-p has no exact expansion although x-0.1 has one: the value of a
  // parameter does not count as a typed decimal.
  FormulaVariables['P'] = 0.1L;
  const std::pair<const char*, bool> texts[] = {
      {"(x-0.1)^2+0", true}, {"x/10-0.1", true},   {"2^-2*x^2-1E-3", true},
      {"x/3+1", false},      {"(x-p)*x+0", false}, {"sin(1)*x+1", false},
  };
  for (const auto& [text, is_exact] : texts) {
    const Product p = read_polynomial(text, Side::Numerator).polynomial;
    EXPECT_EQ(p.exact_expansion().has_value(), is_exact) << text;
  }
  // Multiplied out without rounding, 0.1 squared is 0.01; in extended precision it is not.
  const Product square = read_polynomial("(x-0.1)^2-x^2+0.2*x", Side::Numerator).polynomial;
  EXPECT_EQ(square.expanded(), Polynomial{0.01L});
}

// A factor 1 goes, but not a digit 1 that belongs to 21, 10 or 1E-1. Brackets around the whole of
// x go, while those of (x)^2 stay.
TEST(RationalInput, TidiesATypedText) {
  const std::pair<const char*, const char*> cases[] = {
      {"+1*x^2 + 1.50*x", "x^2+1.5*x"},
      {"2.0", "2"},
      {"(x+1)", "(x+1)"},
      {"(x)", "x"},
      {"-1.0*x*1+.0", "-x+0"},
      {"1.5*10", "1.5*10"},
      {"1E-1*x", "1E-1*x"},
      {"21*x", "21*x"},
      {"2^(1*3)*1", "2^(1*3)"},
      {"(x)^2", "(x)^2"},
  };
  for (const auto& [typed, tidy] : cases) {
    std::string text = typed;
    tidy_expression_text(text);
    EXPECT_EQ(text, tidy);
  }
}

// The tolerance is absolute for values up to 1 in size and relative above that, since the random
// formulas can give very large values.
void expect_value(const std::string& text, Extended x, Extended value) {
  const auto found = formula_value(text, x);
  ASSERT_TRUE(found) << text;
  EXPECT_NEAR(*found, value, 1e-9 * std::max(1.0L, std::abs(value))) << text;
}

// Hands over the text, an x and the value there, for each random formula that has one.
void for_random_formulas(const std::function<void(const std::string&, Extended, Extended)>& check) {
  const char* operands[] = {"x",   "x",    "x",  "1",    "1",   "10", "2",
                            "1.0", "0.50", "2.", "1E-1", "1,0", "p"};
  const char* operators[] = {"*", "*", "+", "-", "/", "^", "^-"};
  // The fixed seed repeats the same formulas in every run, so a failure can be found again.
  std::mt19937 random(7);
  const std::function<std::string(int)> formula = [&](int depth) {
    std::string text = random() % 5 == 0 ? "-" : "";
    for (int count = 1 + random() % 4; count > 0; --count) {
      // Brackets open only while depth is above zero, and each one lowers it, so formula(2) nests
      // at most two deep and the recursion ends.
      text += depth > 0 && random() % 3 == 0
                  ? concat(random() % 5 == 0 ? "sin(" : "(", formula(depth - 1), ')')
                  : operands[random() % std::size(operands)];
      if (count > 1) text += operators[random() % std::size(operators)];
    }
    return text;
  };
  FormulaVariables['P'] = 3;
  for (int i = 0; i < 20'000; ++i) {
    const std::string text = formula(2);
    constexpr Extended X = 1.375L;
    // Texts that do not compile or have no value at X are skipped, as there is nothing to compare
    // with.
    if (const auto value = formula_value(text, X)) check(text, X, *value);
  }
}

// Each text takes three separate ways: tidied, written to a file and loaded, and read as a
// polynomial. All are compared with the value of the text as first made.
TEST(RationalInput, ReadingTidyingAndLoadingKeepTheValue) {
  int polynomials = 0;
  for_random_formulas([&](const std::string& text, Extended x, Extended value) {
    SCOPED_TRACE(text);
    std::string tidy = text;
    tidy_expression_text(tidy);
    expect_value(tidy, x, value);

    TypedFunction loaded;
    ASSERT_TRUE(decode_rational_function(encode_rational_function_file(text), loaded));
    expect_value(function_text(loaded), x, value);

    const PolynomialReading reading = read_polynomial(text, Side::Numerator);
    // Many random formulas are no polynomials, which is no failure. The count after the loop makes
    // sure that enough of them got past this point for the comparison to mean something.
    if (!reading.error.empty()) return;
    ++polynomials;
    EXPECT_NEAR(reading.polynomial.value(x), value, 1e-9 * std::max(1.0L, std::abs(value)));
  });
  EXPECT_GT(polynomials, 5000);
}

// In x+1/2 and 1/2*x the bar belongs to a part of the expression, so the whole text becomes the
// numerator. Brackets around a complete side are dropped, but (x-1)^2 needs its own.
TEST(RationalInput, AFileIsSplitOnlyAtTheBarOfAQuotient) {
  const std::pair<const char*, TypedFunction> cases[] = {
      {"x;(x+1)/(x^2-1/2);", {"x+1", "x^2-1/2"}},
      {"x;((x+1)*(x+2))/x^2;", {"(x+1)*(x+2)", "x^2"}},
      {";(x+1)*(x+2)/(x-1)^2;;", {"(x+1)*(x+2)", "(x-1)^2"}},
      {"x;x+1/2;", {"x+1/2", ""}},
      {"x;1/2*x;", {"1/2*x", ""}},
      {"x;)/(;", {")/(", ""}},
      {"x;1/x", {"old", "texts"}},
  };
  // The last case lacks the closing semicolon: decoding still succeeds and leaves the old texts,
  // which is why typed starts out filled.
  for (const auto& [bytes, expected] : cases) {
    TypedFunction typed{"old", "texts"};
    EXPECT_TRUE(decode_rational_function(bytes, typed));
    EXPECT_EQ(typed, expected) << bytes;
  }
}

}  // namespace
}  // namespace orvalto::rational
