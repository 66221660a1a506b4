/*
 * Makes random formula trees and writes them out as text that can be typed in. A formula starts in
 * new_part, which splits its size among operands made by part, until leaves remain. Small parts
 * are remembered in parts_ and used again within the same formula, so that equal pieces meet and
 * there is something to collect or cancel. typed_text goes down the tree and sets parentheses by
 * precedence, so that the text compiles to the same structure.
 */
#include "tests/engine/symbolic/random_formula.h"

#include <array>

#include "engine/formula/functions.h"
#include "platform/text.h"

namespace orvalto::symbolic_test {
namespace {

using Kind = Node::Kind;

// Repeated entries are weights, here and in the next arrays: "1" is drawn three times as often as
// "46341".
constexpr std::array NUMBERS{"0",    "1",         "1",       "1",    "2",         "2",
                             "3",    "4",         "10",      "11",   "21",        "0.5",
                             ".25",  "0.1",       "1.5",     "2.01", "0.0000015", "1.23456789",
                             "2E3",  "1.5E-2",    "1E-7",    "3E+1", "46341",     "99999999977",
                             "7E20", "6.674E-11", "1.00001", "1E0"};
constexpr std::array LETTERS{"x", "x", "x", "x", "x", "x", "p", "q", "π"_cp};
constexpr std::array OPERATORS{"+", "-", "*", "/"};
constexpr std::array EXPONENTS{2, 2, 2, 2, 3, 3, 4, 5, 12, 1, 0, -1, -1, -2, -3};

// Functions that some rule combines; an empty name stands for the argument itself.
constexpr std::array<std::array<const char*, 2>, 14> RELATIVES{{
    {"sin", "cos"},
    {"sin", "cos"},
    {"cos", "sin"},
    {"tan", "cos"},
    {"sinh", "cosh"},
    {"abs", ""},
    {"sgn", ""},
    {"abs", "sgn"},
    {"sqrt", ""},
    {"exp", "exp"},
    {"sin", "arcsin"},
    {"arccos", "cos"},
    {"tan", "arctan"},
    {"exp", "ln"},
}};

// From the loosest to the tightest binding. The order matters: operand_text compares the values
// and typed_text adds 1 to reach the next level.
enum Precedence { SUM, PRODUCT, POWER, ATOM };

Precedence precedence(const Node& node) {
  switch (node.kind) {
    case Kind::Operation: return node.text == "+" || node.text == "-" ? SUM : PRODUCT;
    // Like a sum, so that a negated factor is put in parentheses: 2*(-x).
    case Kind::Negation: return SUM;
    case Kind::Number:
    case Kind::Letter: return ATOM;
    // An odd root is compiled to a product, and a power behind a call would go to its argument.
    default: return POWER;
  }
}

std::string operand_text(const Node& node, int least) {
  return precedence(node) < least ? concat('(', typed_text(node), ')') : typed_text(node);
}

Node call(const std::string& name, const Node& argument) {
  return name.empty() ? argument : Node{Kind::Call, name, {argument}};
}

Node whole_power(const Node& base, int exponent) {
  return {Kind::WholePower, "", {base}, exponent};
}

}  // namespace

std::string typed_text(const Node& node) {
  const std::vector<Node>& operands = node.operands;
  switch (node.kind) {
    case Kind::Operation:
      // The right operand must bind more tightly than the operator: (a-b)-c is written a-b-c, but
      // a-(b-c) keeps its parentheses.
      return operand_text(operands[0], precedence(node)) + node.text +
             operand_text(operands[1], precedence(node) + 1);
    case Kind::Negation: return "-" + operand_text(operands[0], PRODUCT);
    case Kind::WholePower: return concat(operand_text(operands[0], ATOM), '^', node.numerator);
    case Kind::OddRoot:
      return concat(operand_text(operands[0], ATOM), "^(", node.numerator, '/', node.denominator,
                    ')');
    case Kind::RealPower:
      return concat(operand_text(operands[0], ATOM), '^', operand_text(operands[1], ATOM));
    case Kind::Call: return concat(node.text, '(', typed_text(operands[0]), ')');
    case Kind::Comparison:
      return concat("bo(", typed_text(operands[0]), node.text, typed_text(operands[1]), ')');
    default: return node.text;
  }
}

// Sizes run from 2 to 10. The parts are cleared first, so nothing is carried over from the formula
// before.
Node FormulaMaker::formula() {
  parts_.clear();
  return new_part(2 + below(9));
}

// A number from 0 to limit-1; limit must be positive.
int FormulaMaker::below(int limit) {
  return static_cast<int>(random_() % limit);
}

Node FormulaMaker::leaf() {
  return below(3) == 0 ? Node{Kind::Number, one_of(NUMBERS)} : Node{Kind::Letter, one_of(LETTERS)};
}

// One time in five a remembered part is returned whatever size was asked for, so a formula can
// grow beyond its drawn size.
Node FormulaMaker::part(int size) {
  if (!parts_.empty() && below(5) == 0) return one_of(parts_);
  if (size <= 1) return leaf();
  Node node = new_part(size);
  if (size <= 4) parts_.push_back(node);
  return node;
}

Node FormulaMaker::new_part(int size) {
  // Needs a size of at least 2. Both sides get at least 1: a size of 5 splits into 1+4 up to 4+1.
  const int left = 1 + below(size - 1);
  const int choice = below(20);
  if (choice < 9) return {Kind::Operation, one_of(OPERATORS), {part(left), part(size - left)}};
  if (choice < 12) return power(size);
  if (choice < 14) return related_pair(size);
  if (choice < 15) return {Kind::Negation, "", {part(size - 1)}};
  const std::string name(one_of(FORMULA_FUNCTIONS).name);
  if (name != "bo") return call(name, part(size - 1));
  return {Kind::Comparison, std::string(one_of(COMPARISON_SIGNS)), {part(left), part(size - left)}};
}

Node FormulaMaker::power(int size) {
  const Node base = part(size - 1);
  switch (below(6)) {
    case 0:
      // The denominator is 3 or 5 and divides none of the numerators, so the fraction is always in
      // lowest terms.
      return {Kind::OddRoot, "", {base}, one_of(std::array{1, 2, 4, -1, -2}), 3 + 2 * below(2)};
    case 1: {
      const Node number{Kind::Number, one_of(std::array{"0.5", "2.5", "2.0", "0.3"})};
      const Node letter{Kind::Letter, one_of(LETTERS)};
      const Node mixed{Kind::Operation, one_of(OPERATORS), {part(2), letter}};
      // All three exponents are built before one is picked, so the random numbers for the other
      // two are used up as well.
      return {Kind::RealPower, "", {base, one_of(std::array{number, letter, mixed})}};
    }
    default: return whole_power(base, one_of(EXPONENTS));
  }
}

// Such as sin(u)/cos(u), 21-(sin(u))^2 or sin(arcsin(u)).
Node FormulaMaker::related_pair(int size) {
  const auto [first, second] = one_of(RELATIVES);
  // Made once and shared by both functions, since the rules apply only to equal arguments.
  const Node argument = part(size / 2);
  if (below(5) == 0) return call(first, call(second, argument));
  const int exponent = one_of(std::array{1, 1, 2, 2, 2, 3});
  // Leaves out the power one time in six, so that pairs with unequal powers occur too, such as
  // (sin(u))^2 with cos(u).
  const auto raised = [&](const Node& base) {
    return exponent == 1 || below(6) == 0 ? base : whole_power(base, exponent);
  };
  const Node left = below(3) == 0 ? Node{Kind::Number, one_of(std::array{"1", "1", "21"})}
                                  : raised(call(first, argument));
  return {Kind::Operation, one_of(OPERATORS), {left, raised(call(second, argument))}};
}

}  // namespace orvalto::symbolic_test
