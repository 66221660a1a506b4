/*
 * Draws random formula trees, differentiates each one twice in a row and compares the results with
 * derivatives worked out by dual numbers. A tree goes two ways: as typed text through
 * compile_formula and differentiate_formula, and directly into Reference, which walks its nodes.
 * Both ways read the global FormulaVariables, so a point must be chosen before either is evaluated
 * and must stay unchanged until the comparison is done. Points where the formula is undefined or
 * the reference is unreliable are skipped, and the final counts make sure that enough comparisons
 * remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/symbolic/derivative.h"
#include "platform/text.h"
#include "tests/engine/symbolic/dual_number.h"
#include "tests/engine/symbolic/random_formula.h"

namespace orvalto::symbolic_test {
namespace {

using Kind = Node::Kind;
using Letters = std::array<char, 2>;

// Relative: an expected 50 may be missed by 0.005. An expected 0 has an absolute bound in
// check_value instead.
constexpr Extended TOLERANCE = 1e-4;

// The value and the derivatives of a tree for the present FormulaVariables: by the first letter,
// and that again by the second.
template <typename Real>
class Reference {
 public:
  Reference(const Node& formula, Letters letters) : letters_(letters), result_(evaluate(formula)) {}

  Extended derivative(int order) const {
    return order == 1 ? result_.value.slope : result_.slope.slope;
  }

  // Whether all values on the way were 0 or between 1/limit and limit, away from steps and kinks.
  bool stays_within(Extended limit) const { return smooth_ && spread_ < limit; }

 private:
  using Number = Dual<Dual<Real>>;

  // Operands come back through here, not through operate, so the four parts of every node's result
  // are checked. A part of 0.01 raises spread_ to 100, as 100 does; zeros are left out because
  // their reciprocal is infinite.
  Number evaluate(const Node& node) {
    const Number result = operate(node);
    for (const Real part :
         {result.value.value, result.value.slope, result.slope.value, result.slope.slope}) {
      if (!std::isfinite(part)) smooth_ = false;
      if (part != 0) spread_ = std::max<Extended>({spread_, std::abs(part), 1 / std::abs(part)});
    }
    return result;
  }

  Number operate(const Node& node) {
    if (node.kind == Kind::Number) return std::strtold(node.text.c_str(), nullptr);
    if (node.kind == Kind::Letter) return variable(node.text.front());
    const Number a = evaluate(node.operands[0]);
    switch (node.kind) {
      case Kind::Negation: return 0 - a;
      case Kind::WholePower: return whole_power(a, node.numerator);
      case Kind::OddRoot: return odd_root(a, node.numerator, node.denominator);
      case Kind::Call: return call(node.text, a);
      default: return combine(node, a, evaluate(node.operands[1]));
    }
  }

  // Seeds the slopes. With both letters x and x = 3, x*x becomes {{9, 6}, {6, 2}}: the first
  // derivative 6 is in value.slope, the second, 2, in slope.slope. With different letters
  // slope.slope is the mixed derivative. The value of π is kept under 'O'.
  Number variable(char letter) const {
    const Real value = FormulaVariables[letter == PI_SIGN ? 'O' : upper_case_letter(letter)];
    return {{value, Real(letter == letters_[0])}, {Real(letter == letters_[1]), 0}};
  }

  // Plain multiplication also works for negative bases, where a logarithm would not. The exponent
  // 0 gives 1 with no slope.
  static Number whole_power(const Number& base, int exponent) {
    Number power = 1;
    for (int i = 0; i < std::abs(exponent); ++i) power = power * base;
    return exponent < 0 ? 1 / power : power;
  }

  // The logarithm needs a positive argument, so the root is taken of the absolute value and the
  // sign is put back before the power: for -8 and 2/3 the root is 2, then -2, then 4.
  Number odd_root(const Number& base, int numerator, int denominator) {
    const Number root = call("exp", call("ln", call("abs", base)) / denominator);
    return whole_power(call("sgn", base) * root, numerator);
  }

  // ent jumps at whole numbers, abs and sgn change at 0. An argument of 2.9999999999 is 1e-10 from
  // the step of ent and marks the point as not smooth.
  Number call(std::string_view name, const Number& argument) {
    const Real x = argument.value.value;
    if (name == "ent") avoid_step(x - std::round(x));
    if (name == "abs" || name == "sgn") avoid_step(x);
    return function_value(name, argument);
  }

  Number combine(const Node& node, const Number& a, const Number& b) {
    if (node.kind == Kind::RealPower) return call("exp", b * call("ln", a));
    if (node.kind == Kind::Comparison) {
      const Real difference = a.value.value - b.value.value;
      avoid_step(difference);
      // Equality needs no case, since avoid_step has already ruled the point out. For the rest one
      // character decides: with 2<=3 the difference is -1 and '<' is found, "<>" holds either way
      // and "=" never.
      return contains(node.text, difference < 0 ? '<' : '>') ? 1 : 0;
    }
    switch (node.text.front()) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      default: return a / b;
    }
  }

  // A NaN distance fails the comparison too, and smooth_ never becomes true again.
  void avoid_step(Real distance) { smooth_ = smooth_ && std::abs(distance) > 1e-9; }

  Letters letters_;
  bool smooth_ = true;
  Extended spread_ = 1;
  // Must stay the last member: its initializer runs evaluate, which reads letters_ and updates
  // smooth_ and spread_, and members are initialized in the order of declaration.
  Number result_;
};

struct Expectation {
  Extended value;
  // Nothing comes near a guard of the evaluator, so the derivative must evaluate.
  bool tame;
};

// Nothing where the formula is undefined, or where its derivative drowns in rounding errors: that
// shows when it is worked out in two precisions.
std::optional<Expectation> expectation(const Node& formula, Letters letters, int order) {
  const Reference<Extended> fine(formula, letters);
  const Extended value = fine.derivative(order);
  const Extended rough = Reference<double>(formula, letters).derivative(order);
  // The negated form also rejects a NaN, which fails every comparison. For a value of 2 the two
  // precisions may differ by 2e-8; for 0 they must agree exactly.
  if (!fine.stays_within(1e25) || !(std::abs(rough - value) <= 1e-8 * std::abs(value))) {
    return std::nullopt;
  }
  return Expectation{value, fine.stays_within(20)};
}

class DerivativeProperty : public testing::TestWithParam<unsigned> {
 protected:
  // Formulas that do not compile are not counted, so the caller draws another. The second round
  // differentiates the compiled result of the first, which is why a refusal ends the check.
  void check_formula(const Node& formula) {
    const std::string typed = typed_text(formula);
    CompiledFormula original;
    if (compile_formula("XPQ", typed, original)) return;
    ++formulas_;
    const Letters letters{random_letter(), random_letter()};
    CompiledFormula derived = original;
    for (const int order : {1, 2}) {
      // Taken before the call, which overwrites derived.
      const std::size_t length = derived.size();
      const std::string display = differentiate_formula(letters[order - 1], derived, derived);
      SCOPED_TRACE(to_utf8(concat(typed, " by ", std::string_view(letters.data(), order), " is ",
                                  display, " or ", derived)));
      if (DerivativeErrorFlag) {
        ++refusals_[order - 1];
        EXPECT_GT(length, 24U) << "so short a formula must not be refused";
        return;
      }
      // The readable text is compiled again and evaluated beside the compiled derivative, so that
      // a mistake in either form shows.
      CompiledFormula retyped;
      if (compile_formula("XPQ", display, retyped)) {
        EXPECT_TRUE(std::ranges::count(display, '(') > 30 || derived.size() > 120)
            << "only its size may keep the text from compiling";
        retyped = derived;
      }
      for (int point = 0; point < 4; ++point) {
        choose_point();
        evaluate_formula(original);
        if (FormulaErrorFlag) continue;
        if (const auto expected = expectation(formula, letters, order)) {
          check_value(derived, *expected);
          check_value(retyped, *expected);
        }
      }
    }
  }

  void check_value(const CompiledFormula& derivative, const Expectation& expected) {
    const Extended value = evaluate_formula(derivative);
    const auto point = [] {
      return testing::Message() << "x=" << FormulaVariables['X'] << " p=" << FormulaVariables['P']
                                << " q=" << FormulaVariables['Q'];
    };
    if (FormulaErrorFlag) {
      EXPECT_FALSE(expected.tame) << derivative << " is undefined at " << point();
      return;
    }
    ++comparisons_;
    const Extended allowed = expected.value == 0 ? 1e-12 : TOLERANCE * std::abs(expected.value);
    EXPECT_LE(std::abs(value - expected.value), allowed)
        << derivative << " gives " << value << " for " << expected.value << " at " << point();
  }

  char random_letter() { return "xxxxxxpq"[random_() % 8]; }

  void choose_point() {
    const double reach = random_() % 2 == 0 ? 1 : 3;
    for (const char letter : {'X', 'P', 'Q'}) {
      FormulaVariables[letter] = std::uniform_real_distribution(-reach, reach)(random_);
    }
  }

  std::mt19937 random_{GetParam()};
  int formulas_ = 0;
  int comparisons_ = 0;
  std::array<int, 2> refusals_{};
};

TEST_P(DerivativeProperty, FirstAndSecondDerivativesAgreeWithDualNumbers) {
  constexpr int FORMULAS = 2000;
  FormulaMaker maker(random_);
  while (formulas_ < FORMULAS && !HasFailure()) check_formula(maker.formula());
  // A formula yields at most 16 comparisons: two orders, four points, two forms. Half of that is
  // demanded, so that skipped points cannot empty the test.
  EXPECT_GT(comparisons_, 8 * FORMULAS);
  EXPECT_LT(refusals_[0], FORMULAS / 100);
  EXPECT_LT(refusals_[1], FORMULAS / 10);
}

// The end of the range is excluded: seeds 1 to 5 with 2000 formulas each.
INSTANTIATE_TEST_SUITE_P(TenThousandFormulas, DerivativeProperty, testing::Range(1U, 6U));

}  // namespace
}  // namespace orvalto::symbolic_test
