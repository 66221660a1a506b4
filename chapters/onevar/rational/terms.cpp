/*
 * Evaluates a sum of fraction, logarithm and arctangent terms, and its derivative, at one x. Both
 * functions work out the base of a term first and hand its value to outer_value or outer_slope,
 * which choose the formula by the term's kind.
 */
#include "chapters/onevar/rational/terms.h"

#include <cmath>

namespace orvalto::rational {
namespace {

// Of a polynomial that is at most quadratic.
Extended slope_of(const Polynomial& p, Extended x) {
  return (p.size() > 1 ? p[1] : 0) + (p.size() > 2 ? 2 * p[2] * x : 0);
}

// What the coefficient is multiplied by, as a function of the base's value.
Extended outer_value(const Term& term, Extended base) {
  if (term.kind == TermKind::Logarithm) return std::log(std::abs(base));
  return term.kind == TermKind::Arctangent ? std::atan(base) : 1 / std::pow(base, term.power);
}

Extended outer_slope(const Term& term, Extended base) {
  if (term.kind == TermKind::Logarithm) return 1 / base;
  if (term.kind == TermKind::Arctangent) return 1 / (1 + base * base);
  // With base 2 and power 2 this gives -2 / 2^3 = -0.25.
  return -term.power / std::pow(base, term.power + 1);
}

}  // namespace

Extended terms_value(const Terms& terms, Extended x) {
  Extended sum = 0;
  for (const Term& term : terms) {
    sum +=
        polynomial_value(term.coefficient, x) * outer_value(term, polynomial_value(term.base, x));
  }
  return sum;
}

Extended terms_slope(const Terms& terms, Extended x) {
  Extended sum = 0;
  for (const Term& term : terms) {
    const Extended base = polynomial_value(term.base, x);
    // The first part of the product rule: the coefficient is held fixed while the base moves.
    sum += polynomial_value(term.coefficient, x) * outer_slope(term, base) * slope_of(term.base, x);
    // The second part: B*x+C has the slope B, a constant none.
    if (term.coefficient.size() > 1) sum += term.coefficient[1] * outer_value(term, base);
  }
  return sum;
}

}  // namespace orvalto::rational
