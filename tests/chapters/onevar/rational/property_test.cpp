// The texts that the user sees, evaluated and compared with functions built from known roots.
#include <gtest/gtest.h>

#include <random>

#include "chapters/onevar/rational/result_texts.h"
#include "engine/formula/formula.h"
#include "engine/formula/formula_text.h"
#include "engine/numeric/exact_number.h"
#include "engine/numeric/root_search.h"
#include "engine/numeric/simpson.h"
#include "kit/text/term_text.h"
#include "tests/chapters/onevar/rational/calculated.h"

namespace orvalto::rational {
namespace {

// How many random cases each test of the fixture draws. The draws come from one generator in turn,
// so a draw added or removed anywhere changes all the cases after it.
constexpr int CASES = 1000;

// Of integers only, so that the expanded text is exact.
std::string integer_text(const Polynomial& p) {
  std::vector<std::string> texts;
  // Coefficients stand lowest power first, here and below: {-3, 2} is 2x-3.
  for (const Extended c : p) texts.push_back(formula_number(c, 17));
  return polynomial_text(texts);
}

// One polynomial in three forms that must agree: coefficients for the reference values, text to be
// typed, and roots. A repeated factor enters its roots only once, which is enough for distance()
// but makes the list no count of multiplicities.
struct RandomPolynomial {
  Polynomial expanded{1};
  std::string text = "1";
  std::vector<ComplexNumber> roots;

  // The modulus of a complex difference, so that complex roots count too. A constant has no roots
  // and gets 100, which passes as far from everything.
  Extended distance(Extended x) const {
    Extended least = 100;
    for (const ComplexNumber root : roots) least = std::min(least, std::abs(root - x));
    return least;
  }
};

// Rational, irrational and complex roots, some of them repeated; typed expanded or in factors.
RandomPolynomial random_polynomial(std::mt19937& random, int least_degree) {
  // Both limits can be drawn. The remainder becomes an int before low is added, since a negative
  // low would wrap around in unsigned arithmetic.
  const auto between = [&](int low, int high) -> Extended {
    return low + static_cast<int>(random() % (high - low + 1));
  };
  const int degree = between(least_degree, MAX_RATIONAL_DEGREE);
  RandomPolynomial result;
  // No factor is larger than the room left and none is constant, so the loop ends at exactly the
  // degree drawn.
  for (int room = degree; room > 0; room = degree - polynomial_degree(result.expanded)) {
    // The leading coefficient is 1 or 2, never 0, and so the root can be a half: 2x-3 has 1.5.
    Polynomial factor{between(-4, 4), between(1, 2)};
    // A quadratic needs room for two. Its roots may be rational, irrational as in x^2-2, or
    // complex as in x^2+1.
    if (room > 1 && random() % 2 == 0) factor = {between(-3, 5), between(-3, 3), 1};
    // One factor in three may be repeated. With room 7 a quadratic gets at most the power 7/2 = 3,
    // and the last degree is left to a linear factor.
    const int power =
        random() % 3 == 0 ? between(1, std::min(4, room / polynomial_degree(factor))) : 1;
    for (int i = 0; i < power; ++i) result.expanded = polynomial_product(result.expanded, factor);
    result.text += '*' + power_text(concat('(', integer_text(factor), ')'), power);
    // Of use to a quadratic only, whose leading coefficient is 1. The conversion comes before the
    // root, because a negative real number has no real one: for x^2-2x+5 it is the root of 1-5,
    // 2i, and the roots are 1-2i and 1+2i.
    const ComplexNumber spread = std::sqrt(ComplexNumber(factor[1] * factor[1] / 4 - factor[0]));
    if (factor.size() == 2) {
      result.roots.emplace_back(-factor[0] / factor[1]);
    } else {
      result.roots.insert(result.roots.end(), {-factor[1] / 2 - spread, -factor[1] / 2 + spread});
    }
  }
  if (random() % 2 == 0) result.text = integer_text(result.expanded);
  return result;
}

// Term by term, as the text may be longer than the compiler takes.
Extended term_value(std::string_view term, Extended x) {
  CompiledFormula compiled;
  // EXPECT and not ASSERT, for ASSERT can only be used in functions that return nothing. A failure
  // is therefore reported and the evaluation goes on.
  EXPECT_FALSE(compile_formula("X", term, compiled)) << term;
  FormulaVariables['X'] = x;
  const Extended value = evaluate_formula(compiled);
  EXPECT_FALSE(FormulaErrorFlag) << term << " at " << x;
  return value;
}

// The values are only added, so a term has to carry its own minus sign.
Extended text_value(std::string_view text, Extended x) {
  Extended sum = 0;
  for (const std::string_view term : split_terms(text)) sum += term_value(term, x);
  return sum;
}

Extended text_slope(std::string_view text, Extended x) {
  constexpr Extended H = 0x1p-10L;
  const auto rise = [&](Extended h) { return text_value(text, x + h) - text_value(text, x - h); };
  // Two central differences are weighted so that the error in H^2 drops out. For x^3, rise(h) is
  // 6x^2*h+2h^3, so the numerator is 48x^2*H+16H^3-12x^2*H-16H^3 = 36x^2*H, and the slope is
  // exactly 3x^2.
  return (8 * rise(H) - rise(2 * H)) / (12 * H);
}

// Draws a function, has it calculated from its text, and keeps the drawn polynomials as the
// reference. Members belong together only after next_function(), or after a test has set both
// denominator and function itself.
class RationalProperty : public testing::Test {
 protected:
  void next_function() {
    numerator = random_polynomial(random, 0);
    denominator = random_polynomial(random, 1);
    function = calculated(numerator.text, denominator.text);
  }
  // Common roots of both polynomials are not cancelled, so there it would be 0/0; clear_points()
  // stays away from them.
  Extended f(Extended x) const {
    return polynomial_value(numerator.expanded, x) / polynomial_value(denominator.expanded, x);
  }
  std::string trace() const { return concat(numerator.text, " over ", denominator.text); }

  // Points at least 1 from every pole.
  std::vector<Extended> clear_points() const {
    std::vector<Extended> points;
    // Eight points, from -5.125 to 5.375, all exact in binary. The roots drawn lie within 4 of
    // zero, so the two outermost points pass for any denominator drawn and the list is never
    // empty.
    for (Extended x = -5.125L; x < 6; x += 1.5L) {
      if (denominator.distance(x) >= 1) points.push_back(x);
    }
    return points;
  }

  // A new fixture is built for each test, so each starts from this seed, whatever ran before it.
  std::mt19937 random{11};
  RandomPolynomial numerator;
  RandomPolynomial denominator;
  RationalFunction function;
};

TEST_F(RationalProperty, TheUnroundedCoefficientsAreRight) {
  for (int i = 0; i < CASES; ++i) {
    next_function();
    for (const Extended x : clear_points()) {
      const Extended quotient = polynomial_value(function.division.quotient, x);
      Extended size = 1 + std::abs(quotient);
      // The sizes of the parts are added, not the parts: when large fractions cancel to a small f,
      // their rounding errors do not, and the tolerance has to follow them.
      for (const Term& term : function.fractions) size += std::abs(terms_value({term}, x));
      ASSERT_NEAR(quotient + terms_value(function.fractions, x), f(x), 1e-12 * size) << trace();
      // The terms of the antiderivative leave out the quotient, which is why it is added here.
      ASSERT_NEAR(quotient + terms_slope(function.antiderivative.terms, x), f(x), 1e-11 * size)
          << trace();
    }
  }
}

TEST_F(RationalProperty, TheShownDecompositionAndAntiderivativeAreThoseOfTheFunction) {
  for (int i = 0; i < CASES; ++i) {
    next_function();
    const std::string fractions = partial_fraction_text(function).text;
    const std::string antiderivative = antiderivative_text(function);
    for (const Extended x : clear_points()) {
      // The coefficients of the quotient have five decimals. The rest is judged by the function
      // itself: where its quotient and its fractions cancel, it is small.
      const Polynomial last_decimals(function.division.quotient.size(), 1e-4L);
      // With a quotient of degree 1, x = -5.125 and f below 1 in size, this is 1e-4*(1+5.125) +
      // 0.02, about 0.0206.
      const Extended leeway =
          polynomial_value(last_decimals, std::abs(x)) + 0.02L * std::max(1.0L, std::abs(f(x)));
      ASSERT_NEAR(text_value(fractions, x), f(x), leeway) << trace() << '\n'
                                                          << fractions << " at " << x;
      // Compared by its slope, so that a constant of integration plays no part.
      ASSERT_NEAR(text_slope(antiderivative, x), f(x), leeway) << trace() << '\n'
                                                               << antiderivative << " at " << x;
    }
  }
}

// (x^2+3)(x^2+4)(x^2-x+3)(x^2-x+4) below: its quotient x+5 and its fractions, near -5, cancel to
// about 0.02 between the pairs, and the factor 2/sqrt(15) of an arctangent must keep its digits.
TEST(RationalTexts, AnAntiderivativeKeepsTheDigitsThatItsSmallSlopeNeeds) {
  const RationalFunction function =
      calculated("x^9+3*x^8+5*x^7+5*x^6+x^5+5*x^4+4*x^3+2*x^2+x+1",
                 "x^8-2*x^7+15*x^6-21*x^5+80*x^4-73*x^3+180*x^2-84*x+144");
  const std::string antiderivative = antiderivative_text(function);
  for (const Extended x : {0.0L, 0.5L, 1.0L}) {
    const Extended f = function.value(x);
    // The values run from 1/144 at 0 to 28/240 at 1, so the leeway is a plain 0.02 at these
    // points.
    EXPECT_NEAR(text_slope(antiderivative, x), f, 0.02L * std::max(1.0L, std::abs(f)))
        << antiderivative << " at " << x;
  }
}

TEST_F(RationalProperty, TheShownFactorsMultiplyToThePolynomial) {
  for (int i = 0; i < CASES; ++i) {
    // The polynomial is typed alone but kept as the denominator, because clear_points() looks at
    // the roots of that member.
    denominator = random_polynomial(random, 1);
    function = calculated(denominator.text);
    const FactorTexts texts = factor_texts(function.numerator, function.roots);
    const int degree = polynomial_degree(denominator.expanded);
    // A root is listed as often as it occurs, so the two lists together have as many texts as the
    // degree.
    ASSERT_EQ(texts.real_roots.size() + texts.complex_roots.size(), degree) << denominator.text;
    for (const Extended x : clear_points()) {
      // With a leading coefficient of at least 1 and all roots at least 1 away, the divisor is at
      // least 1 in size.
      const Extended ratio =
          text_value(texts.product, x) / polynomial_value(denominator.expanded, x);
      // The leeway grows with the number of factors that may be rounded: 0.002 for degree 4.
      ASSERT_NEAR(ratio, 1, degree * 5e-4) << denominator.text << '\n' << texts.product;
    }
  }
}

// Two to four poles 0.001 to 0.01 apart, the first perhaps double, among others farther away.
std::vector<Root> close_poles(std::mt19937& random) {
  const auto between = [&](int low, int high) {
    return low + static_cast<int>(random() % (high - low + 1));
  };
  std::vector<Root> poles;
  int at = between(-3000, 3000);
  // Counted in whole thousandths and always upwards, so the gaps are exact and no two of these
  // poles coincide. There are at least two, as with_pair_expanded() needs.
  for (int i = between(2, 4); i > 0; --i, at += between(1, 10)) {
    poles.push_back({at / 1000.0L, poles.empty() && between(0, 3) == 0 ? 2 : 1});
  }
  for (int i = between(0, 5); i > 0; --i) {
    const Extended x = between(-40, 40) / 10.0L;
    // A pole within 0.2 of one already there is dropped, so fewer may be added than were drawn.
    if (std::ranges::none_of(poles,
                             [x](const Root& pole) { return std::abs(pole.value - x) < 0.2L; })) {
      poles.push_back({x});
    }
  }
  return poles;
}

std::string product_text(const std::vector<Root>& poles) {
  std::string text;
  for (const Root& pole : poles) {
    if (!text.empty()) text += '*';
    const Extended x = pole.value.real();
    // The sign is written by hand to avoid "x--0.25": a pole at -0.25 becomes (x+0.25).
    const std::string factor = concat(x < 0 ? "(x+" : "(x-", formula_number(std::abs(x), 6), ')');
    text += power_text(factor, pole.multiplicity);
  }
  return text;
}

// The first two poles as one factor x^2-s*x+t, multiplied out by hand.
std::string with_pair_expanded(const std::vector<Root>& poles) {
  // Whole thousandths make sum and product exact. For 1 and 1.003 they are 2003 and 1003000, and
  // the text is (x^2-2.003*x+1.003).
  const std::int64_t a = std::llrint(poles[0].value.real() * 1000);
  const std::int64_t b = std::llrint(poles[1].value.real() * 1000);
  const std::string sum = formula_number(std::abs(a + b) / 1000.0L, 6);
  const std::string product = formula_number(std::abs(a * b) / 1e6L, 9);
  std::string text =
      concat("(x^2", a + b > 0 ? "-" : "+", sum, "*x", a * b < 0 ? "-" : "+", product, ')');
  std::vector<Root> rest(poles.begin() + 2, poles.end());
  // The pair takes one copy of each pole; what is left of a double one goes to the other factors.
  for (const Root& pole : {poles[0], poles[1]}) {
    if (pole.multiplicity > 1) rest.push_back({pole.value, pole.multiplicity - 1});
  }
  return rest.empty() ? text : concat(text, '*', product_text(rest));
}

void expect_same_poles(const RationalFunction& found, const RationalFunction& right) {
  const Factors& poles = found.poles.separate;
  // The indexing below relies on equal sizes, so a difference ends the comparison here. Both
  // functions must also list their poles in the same order.
  ASSERT_EQ(poles.size(), right.poles.separate.size());
  for (std::size_t k = 0; k < poles.size(); ++k) {
    EXPECT_EQ(poles[k].multiplicity, right.poles.separate[k].multiplicity);
    EXPECT_NEAR(poles[k].value.real(), right.poles.separate[k].value.real(), 1e-15L);
  }
  ASSERT_EQ(found.fractions.size(), right.fractions.size());
  for (std::size_t k = 0; k < right.fractions.size(); ++k) {
    const Extended coefficient = right.fractions[k].coefficient.at(0);
    // Relative, because poles 0.001 apart give coefficients in the thousands or more.
    EXPECT_NEAR(found.fractions[k].coefficient.at(0), coefficient, 1e-9L * std::abs(coefficient));
  }
}

// Typed as a product, the poles are the typed numbers. Multiplied out, by the "+0" or by hand,
// they are the same numbers, for typed decimals are taken as they stand: close poles stay apart,
// and a pole typed twice stays double.
TEST_F(RationalProperty, CloseRootsOfAnExpandedDenominatorStayApart) {
  for (int i = 0; i < CASES; ++i) {
    std::vector<Root> poles = close_poles(random);
    if (i % 4 == 0) poles[1] = poles[0];  // then the pair is a double root
    const std::string product = product_text(poles);
    const RationalFunction reference = calculated("1", product);
    for (const std::string& text :
         {product + "+0", with_pair_expanded(poles), with_pair_expanded(poles) + "+0"}) {
      SCOPED_TRACE(text);
      expect_same_poles(calculated("1", text), reference);
    }
  }
}

TEST_F(RationalProperty, TheDefiniteIntegralAgreesWithSimpsonsRule) {
  for (int i = 0; i < CASES; ++i) {
    next_function();
    for (const Extended x : clear_points()) {
      // The integral runs backwards, from a down to b, and so tests the sign too. Neither end is 1
      // away from x, so no pole lies between them.
      const Extended a = x + 0.875L;
      const Extended b = x - 0.75L;
      const Extended size = 1 + std::abs(f(a)) + std::abs(f(x)) + std::abs(f(b));
      // Simpson's rule is asked for a tenth of the error allowed below, so that its own error
      // cannot decide the test.
      const SimpsonResult simpson = simpson_with_doubling([this](Extended t) { return f(t); }, a, b,
                                                          {.tolerance = 1e-9L * size});
      ASSERT_NEAR(definite_integral(function, a, b).value(), simpson.value, 1e-8 * size) << trace();
    }
  }
}

}  // namespace
}  // namespace orvalto::rational
