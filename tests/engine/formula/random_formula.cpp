/*
 * Builds the text of a formula and its value side by side, so that the value never depends on
 * parsing the text. random_formula picks a leaf or a branch, and a branch calls random_formula
 * again for its operands with a smaller depth. The binding of each part decides where parentheses
 * are needed. A NaN in an operand that is used spreads to the value of the whole formula.
 */
#include "tests/engine/formula/random_formula.h"

#include <array>
#include <cmath>

#include "engine/formula/formula.h"
#include "platform/text.h"

namespace orvalto {
namespace {

using X = Extended;

// False when either number is a NaN, so the guards below then fall through to a formula that gives
// a NaN itself.
bool near(X a, X b) {
  return std::fabs(a - b) < 1e-6;
}

struct Function {
  const char* name;
  X (*value)(X);
};

// Points where rounding would decide the result give a NaN: arcsin and arccos near -1 and 1, and
// ent near an integer. Elsewhere the arithmetic does it, as 0 / 0 in sgn at zero or the root of a
// negative number in arcsin beyond 1. The atan2 in arccos and arccot puts the angle between 0 and
// pi, so arccos(-0.5) is 2*pi/3.
const auto FUNCTIONS = std::to_array<Function>({
    {"sin", [](X x) { return std::sin(x); }},
    {"cos", [](X x) { return std::cos(x); }},
    {"tan", [](X x) { return std::tan(x); }},
    {"cot", [](X x) { return 1 / std::tan(x); }},
    {"arcsin", [](X x) { return near(x * x, 1) ? NAN : std::atan(x / std::sqrt(1 - x * x)); }},
    {"arccos", [](X x) { return near(x * x, 1) ? NAN : std::atan2(std::sqrt(1 - x * x), x); }},
    {"arctan", [](X x) { return std::atan2(x, 1); }},
    {"arccot", [](X x) { return std::atan2(1, x); }},
    {"sinh", [](X x) { return (std::exp(x) - std::exp(-x)) / 2; }},
    {"cosh", [](X x) { return (std::exp(x) + std::exp(-x)) / 2; }},
    {"tanh", [](X x) { return std::sinh(x) / std::cosh(x); }},
    {"coth", [](X x) { return std::fabs(x) > 79 ? NAN : std::cosh(x) / std::sinh(x); }},
    {"exp", [](X x) { return std::exp(x); }},
    {"ln", [](X x) { return std::log(x); }},
    {"sqrt", [](X x) { return std::sqrt(x); }},
    {"abs", [](X x) { return std::fabs(x); }},
    {"sgn", [](X x) { return x / std::fabs(x); }},
    {"ent", [](X x) { return near(x, std::round(x)) ? NAN : std::floor(x); }},
});

template <typename Container>
auto one_of(std::mt19937& random, const Container& choices) {
  // The container must not be empty, since the remainder by zero is undefined.
  return choices[random() % choices.size()];
}

std::string binding_at_least(int binding, const RandomFormula& formula) {
  return formula.binding >= binding ? formula.text : concat('(', formula.text, ')');
}

RandomFormula leaf(std::mt19937& random) {
  // The table is built anew on each call, so it holds the current values of the variables.
  const auto leaves = std::to_array<RandomFormula>({{"x", FormulaVariables['X']},
                                                    {"X", FormulaVariables['X']},
                                                    {"p", FormulaVariables['P']},
                                                    {"t", FormulaVariables['T']},
                                                    {"pi", Real6(PI)},
                                                    {"2", 2},
                                                    {"13", 13},
                                                    {"0.75", 0.75},
                                                    {"1,5", 1.5},
                                                    {".25", 0.25},
                                                    {"4E-1", 0.4L},
                                                    {"1.2e+1", 12},
                                                    {"3E0", 3}});
  return one_of(random, leaves);
}

RandomFormula arithmetic(char operation, const RandomFormula& a, const RandomFormula& b) {
  // Sums group from the left, so only the right operand needs parentheses: a-(b-c), but a-b-c for
  // (a-b)-c.
  if (is_one_of(operation, "+-")) {
    return {concat(a.text, operation, binding_at_least(1, b)),
            operation == '+' ? a.value + b.value : a.value - b.value, 0};
  }
  // A product on the right is put in parentheses as well, because x/(2*3) differs from x/2*3.
  return {concat(binding_at_least(1, a), operation, binding_at_least(2, b)),
          operation == '*' ? a.value * b.value : a.value / b.value, 1};
}

RandomFormula power(std::mt19937& random, const RandomFormula& base, const RandomFormula& other) {
  const X x = base.value;
  // The last two exponents contain variables and are worked out through the logarithm, which makes
  // the power undefined for a base of zero or less.
  const X positive = x > 0 ? x : NAN;
  // Every entry is computed before one is chosen. The cube roots accept a negative base:
  // (-8)^(1/3) is -2 and (-8)^(-2/3) is 1/4, while 0.5, -1.5 and 3/4 give a NaN there.
  const auto powers = std::to_array<RandomFormula>(
      {{"2", x * x},
       {"-3", 1 / (x * x * x)},
       {"0.5", std::sqrt(x)},
       {"-1.5", std::pow(x, -1.5L)},
       {"(1/3)", std::cbrt(x)},
       {"(-2/3)", 1 / std::cbrt(x * x)},
       {"(3/4)", std::pow(x, 0.75L)},
       {concat("(x*", binding_at_least(1, other), ')'),
        std::exp(FormulaVariables['X'] * other.value * std::log(positive))},
       {concat('(', other.text, "-p)"),
        std::exp((other.value - FormulaVariables['P']) * std::log(positive))}});
  const RandomFormula chosen = one_of(random, powers);
  // Powers and functions bind with 2 and so get parentheses as a base, as in (x^2)^-3 or
  // (sin(x))^2.
  return {concat(binding_at_least(3, base), '^', chosen.text), chosen.value, 2};
}

RandomFormula comparison(std::mt19937& random, const RandomFormula& a, const RandomFormula& b) {
  const bool less = a.value < b.value;
  // Equality can be entered as false and inequality as true, because operands closer than 1e-6
  // make the result a NaN below.
  const auto [sign, holds] = one_of(
      random, std::to_array<std::pair<const char*, bool>>(
                  {{"<", less}, {"<=", less}, {"=", 0}, {">", !less}, {">=", !less}, {"<>", 1}}));
  const bool decided = std::fabs(a.value - b.value) > 1e-6;
  return {concat("bo(", a.text, sign, b.text, ')'), decided ? holds : NAN, 2};
}

RandomFormula branch(std::mt19937& random, int depth) {
  // Both operands are drawn in separate statements, even if only one is used, which fixes the
  // order of the draws for a given seed.
  const RandomFormula a = random_formula(random, depth - 1);
  const RandomFormula b = random_formula(random, depth - 1);
  switch (random() % 10) {
    // The sign covers a whole product but not a sum, and binding 0 makes later products and powers
    // enclose it: 2*(-x).
    case 0: return {'-' + binding_at_least(1, a), -a.value, 0};
    case 1: return comparison(random, a, b);
    case 2: return power(random, a, b);
    case 3:
    case 4:
    case 5: return arithmetic(one_of(random, std::string_view("+-*/")), a, b);
    default:
      const Function function = one_of(random, FUNCTIONS);
      return {concat(function.name, '(', a.text, ')'), function.value(a.value), 2};
  }
}

}  // namespace

RandomFormula random_formula(std::mt19937& random, int depth) {
  // Depth falls by one per branch, and a leaf at zero ends the recursion. At other depths one draw
  // in six stops early.
  RandomFormula formula = depth == 0 || random() % 6 == 0 ? leaf(random) : branch(random, depth);
  // Written as a negated range so that a NaN fails it too. Values of tiny or huge size become NaN,
  // but a comparison that does not hold is exactly 0 and stays usable.
  if (!(std::fabs(formula.value) > 1e-4 && std::fabs(formula.value) < 1e4)) {
    const bool false_comparison = formula.value == 0 && formula.text.starts_with("bo(");
    if (!false_comparison) formula.value = NAN;
  }
  return formula;
}

// No name in FUNCTIONS contains "pi", so only the constant is replaced.
std::string with_pi_sign(std::string text) {
  while (contains(text, "pi")) text.replace(text.find("pi"), 2, 1, PI_SIGN);
  return text;
}

}  // namespace orvalto
