// Random formulas, written with as few brackets as they need, against std::complex.
#include <gtest/gtest.h>

#include <random>

#include "complex/calculation.h"
#include "complex/value_text.h"
#include "kit/dialogs/value_input.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

enum class Binding : std::uint8_t { Sum, Product, Power, Operand };

struct Formula {
  std::string text;
  Complex value;
  bool real = false;
  Binding binding = Binding::Operand;

  std::string as(Binding needed) const { return binding < needed ? '(' + text + ')' : text; }
};

class FormulaMaker {
 public:
  std::array<std::optional<Complex>, 4> numbers;
  // Set when rounding could decide the value: near a pole or a cut, or with huge parts.
  bool delicate = false;

  Formula next() {
    for (auto& number : numbers) number = Complex(below(801) - 400, below(801) - 400) / 100.0L;
    delicate = false;
    return formula(1 + below(4));
  }

 private:
  int below(int n) { return static_cast<int>(random_() % n); }

  void keep_off_zero(Complex z) { delicate |= std::abs(z) < 1e-3L; }
  void keep_off_cut(Complex z) {
    keep_off_zero(z);
    delicate |= z.real() < 0 && std::abs(z.imag()) < 1e-6L;
  }

  Formula formula(int depth) {
    if (depth == 0) return operand();
    const Formula a = formula(depth - 1);
    if (delicate) return operand();
    const int kind = below(4);
    const Formula result = kind == 0   ? call(a)
                           : kind == 1 ? raised(a)
                                       : combined(a, formula(below(depth)));
    delicate |= !(std::abs(result.value) < 1e4L);
    return result;
  }

  Formula operand() {
    const int k = below(4);
    switch (below(6)) {
      case 0: return {"i", {0, 1}};
      case 1: return {concat(k + 1), k + 1.0L, true};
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
      case 4: return {'-' + a.as(Binding::Product), -a.value, a.real, Binding::Sum};
      case 5: keep_off_cut(a.value); return {"arg" + content, std::arg(a.value), true};
      case 6: keep_off_cut(a.value); return {"ln" + content, std::log(a.value), a.real};
      default: keep_off_cut(a.value); return {"sqrt" + content, std::sqrt(a.value), a.real};
    }
  }

  Formula raised(const Formula& a) {
    const int m = below(8) - 3;
    const int n = 1 + below(4);
    n == 1 ? keep_off_zero(a.value) : keep_off_cut(a.value);
    if (delicate) return a;
    const std::string exponent = n > 1           ? concat('(', m, '/', n, ')')
                                 : below(2) == 0 ? concat('(', m, ')')
                                                 : concat(m);
    return {a.as(Binding::Operand) + '^' + exponent, std::pow(a.value, Extended{1} * m / n), a.real,
            Binding::Power};
  }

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
    ASSERT_LT(std::abs(result.value - formula.value), 1e-7L) << formula.text;
    const std::string shown = rounded_text(result.value.real());
    // An exact form may lie at the other end of the values that round alike.
    const Extended tolerance = parse_real(shown) ? 0.5001e-4L : 1e-4L;
    ASSERT_LT(std::abs(evaluate_term(shown).value() - formula.value.real()), tolerance) << shown;
    ++checked;
  }
  EXPECT_GT(checked, 20000);
}

TEST(RandomComplexFormulas, AnyTextIsRefusedOrCalculated) {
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
    const auto calculation = i % 2 ? rewrite_function(text, numbers) : rewrite_point_formula(text);
    if (!calculation.ok()) continue;
    const Outcome<Complex> result = evaluate_complex_formula(calculation.value, {0, 0});
    ASSERT_TRUE(fits_real6(result.value.real()) && fits_real6(result.value.imag())) << text;
    ++calculated;
  }
  EXPECT_GT(calculated, 1000);
}

}  // namespace
}  // namespace orvalto::zeta
