/*
 * Writes the results as formulas with as few decimals as still describe the same function. The
 * partial fractions and the antiderivative share one search: their terms are rounded, evaluated at
 * probe points beside the poles and compared with the unrounded function, with more decimals until
 * the miss is small enough. The real and quadratic factors are tested one by one in a similar way.
 * Digits that the parameters do not support are cut off after the search for the fractions and the
 * antiderivative.
 */
#include "chapters/onevar/rational/result_texts.h"

#include <algorithm>

#include "chapters/onevar/rational/rounding.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

// A rounded result that misses the true one by more than this share is another function.
constexpr Extended FAITHFUL_SHARE = 0.02L;

std::string rounded_text(const Polynomial& p, Rounding rounding) {
  std::vector<std::string> coefficients;
  for (const Extended coefficient : p) coefficients.push_back(rounding.show(coefficient).text);
  return polynomial_text(coefficients);
}

// The beginning of a sum.
std::string polynomial_part_text(const Polynomial& p) {
  // A polynomial part of 0 must vanish, or the sum would begin with a needless 0; sum_or_zero puts
  // one back if no term follows.
  const std::string text = expanded_text(p);
  return text == "0" ? "" : text;
}

// Gives what stands behind the coefficient, a divisor or a function. A linear base changes its
// sign at its root, so its logarithm needs abs.
std::string multiplier_text(const Term& term, Rounding rounding) {
  const std::string base = rounded_text(term.base, rounding);
  if (term.kind == TermKind::Fraction) return '/' + power_text(as_operand(base), term.power);
  if (term.kind == TermKind::Arctangent) return concat("arctan(", base, ')');
  const bool linear = polynomial_degree(term.base) == 1;
  return linear ? concat("ln(abs(", base, "))") : concat("ln(", base, ')');
}

std::string sum_text(const Polynomial& polynomial_part, const Terms& terms, Rounding rounding) {
  std::string sum = polynomial_part_text(polynomial_part);
  for (const Term& term : terms) {
    append_term(sum, rounded_text(term.coefficient, rounding), multiplier_text(term, rounding));
  }
  return sum_or_zero(sum);
}

// The rounding with which the terms, evaluated by `read`, still give the sum of the fractions.
Rounding faithful_rounding(const RationalFunction& function, const Terms& terms,
                           Extended (*read)(const Terms&, Extended)) {
  // The terms are judged with the polynomial part beside them, which the text keeps as it is:
  // where the two cancel, the function is small, and so is the miss that it allows.
  struct Probe {
    Extended x;
    Extended value;
    Extended polynomial_part;
  };
  std::vector<Probe> probes;
  Extended peak = 0;
  for (const Extended x : probe_points(function.poles.separate)) {
    const Extended polynomial_part = polynomial_value(function.division.quotient, x);
    // The value is the function itself, also for the antiderivative, whose terms are then read by
    // their slope.
    probes.push_back({x, polynomial_part + terms_value(function.fractions, x), polynomial_part});
    peak = std::max(peak, std::abs(probes.back().value));
  }
  // Where the function is near 0, the miss is compared with what it reaches elsewhere.
  const Extended least_size = std::min(peak, 1.0L);

  // The search starts at 4 decimals, or 3 from degree 5 on. Without probe points nothing can fail
  // and that start is kept.
  return refined_until(result_rounding(function.denominator.degree()), [&](Rounding rounding) {
    // Each attempt rounds a fresh copy, so that errors of coarser attempts do not add up.
    Terms shown = terms;
    for (Term& term : shown) {
      term.coefficient = rounding.shown_values(term.coefficient);
      term.base = rounding.shown_values(term.base);
    }
    return std::ranges::all_of(probes, [&](const Probe& probe) {
      // With a peak of 5, a value of 0.001 is judged as if it were 1 and may be missed by 0.02;
      // with a peak of 0.01 the same value allows 0.0002.
      const Extended size = std::max(std::abs(probe.value), least_size);
      return std::abs(probe.polynomial_part + read(shown, probe.x) - probe.value) <=
             FAITHFUL_SHARE * size;
    });
  });
}

// Where the constant of a quadratic factor has its usual 4 decimals, roots have 5, and 3 from
// degree 5 on.
class FactorRounding {
 public:
  // The distance between the two roundings stays the same during refining: constants with 6
  // decimals go with roots of 7, or of 5 from degree 5 on.
  FactorRounding(int degree, Rounding constants) : constants_(constants), roots_(constants) {
    roots_.decimals += degree < 5 ? 1 : -1;
  }

  // Shares its rounding with the linear factors, so a listed real root agrees with its factor.
  std::string part_text(Extended part) const { return roots_.show(part).text; }

  std::vector<ShownNumber> coefficients(const Root& root) const {
    std::vector<ShownNumber> shown;
    for (const Extended coefficient : factor_polynomial(root)) {
      // The constant comes first, while `shown` is still empty. Only for a complex pair does it
      // get the rounding of constants; in a linear factor it is the root with its sign changed.
      shown.push_back((shown.empty() && root.is_complex() ? constants_ : roots_).show(coefficient));
    }
    return shown;
  }

  std::string factor_text(const Root& root) const {
    std::vector<std::string> texts;
    for (const ShownNumber& number : coefficients(root)) texts.push_back(number.text);
    return as_operand(polynomial_text(texts));
  }

  // The miss is relative to the value of this one factor, without the allowance for small values
  // that the terms get.
  bool is_faithful(const Root& root, const std::vector<Extended>& probes) const {
    const Polynomial exact = factor_polynomial(root);
    Polynomial shown;
    for (const ShownNumber& number : coefficients(root)) shown.push_back(number.value);
    return std::ranges::all_of(probes, [&](Extended x) {
      const Extended value = polynomial_value(exact, x);
      return std::abs(polynomial_value(shown, x) - value) <= FAITHFUL_SHARE * std::abs(value);
    });
  }

 private:
  Rounding constants_;
  Rounding roots_;
};

// One rounding serves the whole product, so the most demanding factor decides. The degree passed
// to result_rounding is 0 to start from 4 decimals; the real degree matters for the roots alone.
FactorRounding faithful_factor_rounding(int degree, const Factors& factors) {
  const std::vector<Extended> probes = probe_points(factors);
  const auto faithful = [&](Rounding constants) {
    const FactorRounding rounding(degree, constants);
    return std::ranges::all_of(
        factors, [&](const Root& root) { return rounding.is_faithful(root, probes); });
  };
  return {degree, refined_until(result_rounding(0), faithful)};
}

// The pairs are listed by their real parts, however they were typed.
Factors in_listing_order(Factors factors, int degree) {
  // The second sort puts real roots before complex ones and must be stable, or it would undo the
  // order made by the first.
  sort_roots(factors, degree);
  std::ranges::stable_sort(factors, {}, &Root::is_complex);
  return factors;
}

}  // namespace

std::string expanded_text(const Polynomial& p) {
  std::vector<std::string> coefficients;
  // Rounded one by one, since small coefficients get more decimals: 0.00012 asks for 9 instead of
  // 5.
  for (const Extended c : p) coefficients.push_back(coefficient_rounding(c).show(c).text);
  return polynomial_text(coefficients);
}

std::string division_text(const Division& division) {
  if (division.quotient.empty()) return {};
  std::string quotient = expanded_text(division.quotient);
  const std::string remainder = expanded_text(division.remainder);
  // A remainder that is shown as 0 is dropped with its divisor, even if it is not exactly 0.
  if (remainder == "0") return quotient;
  return concat(quotient, '+', as_side(remainder), '/', as_side(expanded_text(division.divisor)));
}

DecompositionText partial_fraction_text(const RationalFunction& function) {
  Rounding rounding = faithful_rounding(function, function.fractions, terms_value);
  // Set after the search. As a limit during it, further decimals might bring the shown values no
  // closer.
  rounding.held_digits = held_digits(function.parameter_error);
  // Copies the finished rounding, so a coefficient counts as 0 exactly when the text shows it so.
  const auto has_zero = [rounding](const Term& term) {
    return std::ranges::count(rounding.shown_values(term.coefficient), 0) > 0;
  };
  return {sum_text(function.division.quotient, function.fractions, rounding),
          std::ranges::any_of(function.fractions, has_zero)};
}

std::string antiderivative_text(const RationalFunction& function) {
  const auto& [polynomial, terms] = function.antiderivative;
  // Rounding is judged by the derivative: the slope of the rounded terms has to reproduce the sum
  // of the fractions.
  Rounding rounding = faithful_rounding(function, terms, terms_slope);
  rounding.held_digits = held_digits(function.parameter_error);
  return sum_text(polynomial, terms, rounding);
}

FactorTexts factor_texts(const Product& polynomial, const Factors& factors) {
  const int degree = polynomial.degree();
  const FactorRounding rounding = faithful_factor_rounding(degree, factors);
  FactorTexts texts;
  std::string product;
  for (const Root& factor : in_listing_order(factors, degree)) {
    auto& list = factor.is_complex() ? texts.complex_roots : texts.real_roots;
    for (const ComplexNumber root : all_roots(factor)) {
      list.push_back(complex_text(rounding.part_text(root.real()), rounding.part_text(root.imag()),
                                  TermGap::Blank));
    }
    // A power is written out: a double root gives its factor twice, joined by '*'.
    for (int i = 0; i < factor.multiplicity; ++i) {
      product += concat(product.empty() ? "" : "*", rounding.factor_text(factor));
    }
  }
  // The factors come from the roots and know nothing of the scale, so the leading coefficient is
  // put in front of them.
  append_term(texts.product, expanded_text({polynomial.leading_coefficient()}), product);
  return texts;
}

}  // namespace orvalto::rational
