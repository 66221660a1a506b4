// Random formulas, written with as few brackets as they need, against std::complex.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

#include "complex/calculation.h"
#include "complex/value_text.h"
#include "kit/dialogs/value_input.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

// Ordered from loose to tight, because Formula::as compares the values; a new kind has to be put
// in at its rank.
enum class Binding : std::uint8_t { Sum, Product, Power, Operand };

struct Formula {
  std::string text;
  Complex value;
  bool real = false;
  Binding binding = Binding::Operand;

  // Adds brackets only where the place needs a tighter binding: a sum as a factor becomes (a+b),
  // while a product as a summand stays bare.
  std::string as(Binding needed) const { return binding < needed ? '(' + text + ')' : text; }
};

// Builds a random text together with its expected value, so both come from the same choices. The
// caller must look at delicate after next and drop such a formula, whose text and value need not
// even be usable.
class FormulaMaker {
 public:
  std::array<std::optional<Complex>, 4> numbers;
  // Set when rounding could decide the value: near a pole or a cut, or with huge parts.
  bool delicate = false;

  Formula next() {
    // The parts lie between -4 and 4 in steps of 0.01, so numbers on an axis and zero itself do
    // occur.
    for (auto& number : numbers) number = Complex(below(801) - 400, below(801) - 400) / 100.0L;
    delicate = false;
    return formula(1 + below(4));
  }

 private:
  int below(int n) { return static_cast<int>(random_() % n); }

  void keep_off_zero(Complex z) { delicate |= std::abs(z) < 1e-3L; }
  void keep_off_cut(Complex z) {
    // The logarithm, the argument and the roots jump across the negative real axis, where a
    // rounding error in the imaginary part would pick the side.
    keep_off_zero(z);
    delicate |= z.real() < 0 && std::abs(z.imag()) < 1e-6L;
  }

  Formula formula(int depth) {
    if (depth == 0) return operand();
    const Formula a = formula(depth - 1);
    // Once a part is delicate the whole formula will be dropped, so any operand may stand in for
    // it.
    if (delicate) return operand();
    const int kind = below(4);
    // Half of the draws combine two formulas. The second has a random smaller depth, which keeps
    // the recursion finite and the shapes uneven.
    const Formula result = kind == 0   ? call(a)
                           : kind == 1 ? raised(a)
                                       : combined(a, formula(below(depth)));
    // Written as a negation so that a NaN, for which each comparison is false, counts as delicate
    // too.
    delicate |= !(std::abs(result.value) < 1e4L);
    return result;
  }

  Formula operand() {
    const int k = below(4);
    switch (below(6)) {
      case 0: return {"i", {0, 1}};
      case 1: return {concat(k + 1), k + 1.0L, true};
      // Gives 2.1 to 2.4 written as 21E-1 to 24E-1, so that exponents in numerals are tried as
      // well.
      case 2: return {concat(k + 21, "E-1"), (k + 21) / 10.0L, true};
      case 3: return {concat('z', k + 1, '_'), std::conj(*numbers[k])};
      default: return {concat('z', k + 1), *numbers[k]};
    }
  }

  Formula call(const Formula& a) {
    const std::string content = '(' + a.text + ')';
    switch (below(8)) {
      case 0: return {"abs" + content, std::abs(a.value), true};
      case 1: return {"Re" + content, a.value.real(), true};
      case 2: return {"Im" + content, a.value.imag(), true};
      case 3: return {"exp" + content, std::exp(a.value), a.real};
      // The sign binds like a sum: as a right operand or a factor it gets brackets, because 2*-i
      // is a syntax error, but at the start of a sum it needs none.
      case 4: return {'-' + a.as(Binding::Product), -a.value, a.real, Binding::Sum};
      case 5: keep_off_cut(a.value); return {"arg" + content, std::arg(a.value), true};
      case 6: keep_off_cut(a.value); return {"ln" + content, std::log(a.value), a.real};
      default: keep_off_cut(a.value); return {"sqrt" + content, std::sqrt(a.value), a.real};
    }
  }

  Formula raised(const Formula& a) {
    const int m = below(8) - 3;
    const int n = 1 + below(4);
    // A whole power has no cut, only the trouble of zero with an exponent that is not positive; a
    // fraction needs both precautions.
    n == 1 ? keep_off_zero(a.value) : keep_off_cut(a.value);
    if (delicate) return a;
    const std::string exponent = n > 1           ? concat('(', m, '/', n, ')')
                                 : below(2) == 0 ? concat('(', m, ')')
                                                 : concat(m);
    // A power as base is put in brackets, since i^2^3 is not accepted. The main value of std::pow
    // is the one expected.
    return {a.as(Binding::Operand) + '^' + exponent, std::pow(a.value, Extended{1} * m / n), a.real,
            Binding::Power};
  }

  // Operators of equal rank are read from the left, so the left operand is less strict than the
  // right one: a-b-c stays bare, but a-(b-c) needs its brackets, and so does a/(b*c).
  Formula combined(const Formula& a, const Formula& b) {
    const bool real = a.real && b.real;
    const std::string factor = a.as(Binding::Product);
    switch (below(4)) {
      case 0: return {a.text + '+' + b.as(Binding::Product), a.value + b.value, real, Binding::Sum};
      case 1: return {a.text + '-' + b.as(Binding::Product), a.value - b.value, real, Binding::Sum};
      case 2:
        return {factor + '*' + b.as(Binding::Product), a.value * b.value, real, Binding::Product};
      default:
        keep_off_zero(b.value);
        return {factor + '/' + b.as(Binding::Power), a.value / b.value, real, Binding::Product};
    }
  }

  std::mt19937 random_{13};
};

// Every decimal of the text is right: the value lies within half a unit of its last place. An exact
// form such as 1/3 may lie at the other end of the values that round alike.
void expect_shown(const std::string& shown, Extended exact, int decimals) {
  // The shown text is read back by the program's own term reader, so forms such as √3 or 1/3 can
  // be compared like decimals.
  const std::optional<Extended> value = evaluate_term(shown);
  ASSERT_TRUE(value) << shown;
  const std::size_t point = shown.find('.');
  const bool plain = parse_real(shown).has_value();
  // In 2.449 the point is at position 1 of 5 characters, which leaves 3 places and a tolerance of
  // about 0.0005. A whole number is held to the given decimals.
  const int places =
      plain && point != std::string::npos ? static_cast<int>(shown.size() - point - 1) : decimals;
  const Extended tolerance = (plain ? 0.5001L : 1) * std::pow(10.0L, -places);
  ASSERT_LE(std::abs(*value - exact), tolerance) << shown << " for " << exact;
}

// The degrees stand between "= " and the degree sign, with three decimals at most.
void expect_degrees(const std::string& polar, Extended exact) {
  const std::size_t end = polar.find(DEGREE_SIGN);
  // The radian value also follows a "= ", so the search runs backwards from the degree sign: in Φ=
  // 2.0944= 120° it finds the 120.
  const std::size_t start = polar.rfind("= ", end) + 2;
  expect_shown(polar.substr(start, end - start), exact, 3);
}

bool near_cut(Complex z) {
  return z.real() < 0 && std::abs(z.imag()) < 1e-6L;
}

TEST(RandomComplexFormulas, EveryShownDecimalIsRight) {
  FormulaMaker maker;
  int checked = 0;
  for (int i = 0; i < 30000; ++i) {
    const Formula formula = maker.next();
    if (maker.delicate) continue;
    const Outcome<Calculation> calculation = rewrite_function(formula.text, maker.numbers);
    ASSERT_TRUE(calculation.ok()) << formula.text;
    const Outcome<Complex> result = evaluate_complex_formula(calculation.value);
    ASSERT_TRUE(result.ok()) << formula.text;
    // Separates a wrong calculation from wrong rounding: the values must agree before their texts
    // are compared.
    ASSERT_LT(std::abs(result.value - formula.value), 1e-7L) << formula.text;
    SCOPED_TRACE(formula.text);
    expect_shown(rounded_text(result.value.real()), formula.value.real(), 4);
    expect_shown(rounded_text(result.value.imag()), formula.value.imag(), 4);
    // Near zero or the cut the angle may change by much through a tiny error, so only the parts
    // are compared there.
    if (std::abs(formula.value) > 1e-3L && !near_cut(formula.value)) {
      const Polar polar = convert_complex_form(result.value);
      expect_shown(rounded_text(polar.r), std::abs(formula.value), 4);
      expect_shown(rounded_text(polar.phi), std::arg(formula.value), 4);
      expect_degrees(polar_text(polar), std::arg(formula.value) * 180 / PI);
    }
    ++checked;
  }
  // Guards against a maker that finds nearly everything delicate and leaves the test almost empty.
  EXPECT_GT(checked, 20000);
}

TEST(RandomComplexFormulas, ARootListsAllItsValues) {
  std::mt19937 random(5);
  for (int i = 0; i < 3000; ++i) {
    const Complex z(static_cast<int>(random() % 801) - 400, static_cast<int>(random() % 801) - 400);
    const int m = static_cast<int>(random() % 11) - 5;
    const int n = 2 + static_cast<int>(random() % 6);
    if (m == 0 || z == Complex()) continue;
    // The base contains z1 even where its value is real, because a real numeral such as 8 would
    // have one root only.
    const std::string text = concat("(z1/100)^(", m, '/', n, ')');
    SCOPED_TRACE(text);
    const std::array<std::optional<Complex>, 1> numbers{z};
    const Outcome<Calculation> calculation = rewrite_function(text, numbers);
    ASSERT_TRUE(calculation.ok());
    const Outcome<Complex> result = evaluate_complex_formula(calculation.value);
    ASSERT_TRUE(result.ok());

    // The values of exp(m/n * log z) over all branches of the logarithm; m/n in lowest terms has
    // as many as its denominator.
    const Complex base = z / 100.0L;
    // For m/n = 4/6 the common divisor is 2, so there are 3 values.
    const int count = n / std::gcd(std::abs(m), n);
    ASSERT_EQ(calculation.value.root_count(), count);
    const std::vector<Polar> listed = fellow_roots(result.value, count);
    // Runs over all n branches, so with 4/6 each of the 3 values comes up twice; each time exactly
    // one listed root must match it, which rules out gaps and repeated entries.
    for (int k = 0; k < n; ++k) {
      const Complex branch = std::log(base) + Complex(0, 2 * PI * k);
      const Complex value = std::exp(branch * static_cast<Extended>(m) / static_cast<Extended>(n));
      const auto matches = [&](Polar root) {
        return std::abs(convert_complex_form(root) - value) < 1e-12L * std::abs(value);
      };
      ASSERT_EQ(std::ranges::count_if(listed, matches), 1) << value;
    }
  }
}

TEST(RandomComplexFormulas, AnyTextIsRefusedOrCalculated) {
  // Whole tokens are strung together instead of single characters, so that a useful share of the
  // texts is accepted. A stray byte and an unknown number are among them.
  const std::vector<std::string> pieces = {
      "z1",  "z", "_", "i", "(", ")", "^",  "-",    "+", "*",    "/",  "abs(", "ln(",
      "bo(", "<", "2", "0", "E", ".", "Re", "sqrt", "p", "\xff", "z9", "32767"};
  const std::array<std::optional<Complex>, 1> numbers{Complex(1, 2)};
  std::mt19937 random(7);
  int calculated = 0;
  for (int i = 0; i < 100000; ++i) {
    std::string text;
    for (unsigned length = random() % 8; length > 0; --length) {
      text += pieces[random() % pieces.size()];
    }
    // Odd rounds use the form with numbers, even rounds the form that depends on a point, which is
    // evaluated at 0.
    const auto calculation = i % 2 ? rewrite_function(text, numbers) : rewrite_point_formula(text);
    if (!calculation.ok()) continue;
    const Outcome<Complex> result = evaluate_complex_formula(calculation.value, {0, 0});
    // The value is checked without asking for the fault, so a failed evaluation must leave a
    // number in range as well.
    ASSERT_TRUE(fits_real6(result.value.real()) && fits_real6(result.value.imag())) << text;
    ++calculated;
  }
  EXPECT_GT(calculated, 1000);
}

}  // namespace
}  // namespace orvalto::zeta
