/*
 * Rewrites the function calls among the factors of a product: inverses, exponentials, roots, abs
 * and sgn. Each public rule changes one Term in place and returns whether it did. Simple cases go
 * through replace_factor with a helper that looks at a single Factor and returns its substitute or
 * nothing; the other rules compare several factors of the term. A rule that edits the list of
 * factors itself returns right after its first change, because its iterators and references may no
 * longer hold, and leaves the rest to the next pass.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

using Code = FunctionCode;
using Replacement = std::optional<Factor>;

// Only this way round: arcsin(sin(u)) is not u.
constexpr std::array<std::pair<char, char>, 4> FUNCTION_OF_INVERSE{{
    {Code::Sin, Code::Arcsin},
    {Code::Cos, Code::Arccos},
    {Code::Tan, Code::Arctan},
    {Code::Cot, Code::Arccot},
}};

// The remainder of a negative odd number is -1 in C++, so a comparison with 1 would miss the
// divisors.
bool is_odd(int value) {
  return value % 2 != 0;
}

// The argument of a call of `function`, when that is a single term.
std::optional<Term> product_argument(const Factor& factor, char function) {
  // The exponent of the call itself plays no part here; callers have to take account of it.
  if (!factor.base.starts_with(function)) return std::nullopt;
  return read_single_term(inside(factor.base));
}

// The argument of a call of `function`, when that is a lone power.
std::optional<Factor> power_argument(const Factor& factor, char function) {
  // Looking for a '^' first saves reading arguments that cannot be a power. A bare u is therefore
  // not returned as u^1.
  if (!factor.base.starts_with(function) || !contains(factor.base, '^')) return std::nullopt;
  const std::optional<Term> argument = product_argument(factor, function);
  if (!argument || !argument->coefficient.is_one() || argument->factors.size() != 1) {
    return std::nullopt;
  }
  return argument->factors.front();
}

// The exponent outside stays: (sin(arcsin(u)))^2 becomes u^2.
Replacement without_inverse(const Factor& factor) {
  for (const auto& [outer, inner] : FUNCTION_OF_INVERSE) {
    if (factor.base.starts_with(outer) && called_function(inside(factor.base)) == inner) {
      return Factor{bracket_expression(inside(inside(factor.base))), factor.exponent};
    }
  }
  return std::nullopt;
}

// Only a plain number will do as the exponent of the real power, and it has to be whole:
// exp(2*ln(u)) gives u^2, while 2.5 reduces to 5/2 and is turned down for its denominator.
Replacement as_whole_power(const Factor& factor) {
  const std::optional<RealPower> power = as_real_power(factor);
  if (!power || !power->exponent.factors.empty()) return std::nullopt;
  const std::optional<Fraction> exponent = reduce_constant_fraction(power->exponent.coefficient);
  if (!exponent || exponent->denominator != 1 || std::abs(exponent->numerator) > MAX_EXPONENT) {
    return std::nullopt;
  }
  return Factor{bracket_expression(power->base), static_cast<int>(exponent->numerator)};
}

// The u for which the factor is exp(u), when that is a single term.
std::optional<Term> natural_exponent(const Factor& factor) {
  std::optional<Term> exponent = product_argument(factor, Code::Exp);
  if (!exponent) return std::nullopt;
  // The power of the call moves into its argument: for (exp(3*x))^2 the coefficient 3 becomes 6.
  const std::optional<ExactNumber> multiple =
      product_of(exponent->coefficient, whole_number(factor.exponent));
  if (!multiple) return std::nullopt;
  exponent->coefficient = *multiple;
  return exponent;
}

// Exponents that cancel out give the factor 1 at once instead of exp of a zero term.
Factor exponential(const Term& exponent) {
  return {exponent.coefficient.is_zero() ? "1" : call_text(Code::Exp, term_text(exponent))};
}

// A factor with exponent 1 already has the wanted form. Replacing it by itself would count as a
// change in every pass.
Replacement with_power_in_argument(const Factor& factor) {
  const std::optional<Term> exponent =
      factor.exponent == 1 ? std::nullopt : natural_exponent(factor);
  return exponent ? Replacement(exponential(*exponent)) : std::nullopt;
}

// The exponents must agree in all but their coefficients, including the order of their factors:
// exp(x)*exp(2*x) adds 1 and 2 to exp(3*x), but exp(x)*exp(y) stays.
Replacement product_of_exponentials(const Factor& a, const Factor& b) {
  if (!a.base.starts_with(Code::Exp) || !b.base.starts_with(Code::Exp)) return std::nullopt;
  const std::optional<Term> left = natural_exponent(a);
  const std::optional<Term> right = natural_exponent(b);
  if (!left || !right || left->factors != right->factors) return std::nullopt;
  const std::optional<ExactNumber> sum = sum_of(left->coefficient, right->coefficient);
  return sum ? Replacement(exponential({*sum, left->factors})) : std::nullopt;
}

Replacement without_root(const Factor& factor) {
  if (!factor.base.starts_with(Code::Sqrt)) return std::nullopt;
  // An even power needs no root: (sqrt(u))^4 becomes u^2 and (sqrt(u))^-2 becomes u^-1.
  if (!is_odd(factor.exponent)) {
    return Factor{bracket_expression(inside(factor.base)), factor.exponent / 2};
  }
  const std::optional<Factor> radicand = power_argument(factor, Code::Sqrt);
  // Only a square under the root turns into abs, and the odd exponent outside is kept:
  // (sqrt(u^2))^3 is (abs(u))^3.
  if (!radicand || radicand->exponent != 2) return std::nullopt;
  return Factor{call_text(Code::Abs, radicand->base), factor.exponent};
}

// Counts every u beside sqrt(u) as two roots. In u/sqrt(u) the root has -1 and u has 1, so -1 +
// 2*1 leaves sqrt(u); u*sqrt(u) becomes (sqrt(u))^3.
bool move_radicand_into_root(Term& term) {
  for (Factor& root : term.factors) {
    if (!root.base.starts_with(Code::Sqrt)) continue;
    const std::string radicand = bracket_expression(inside(root.base));
    const int exponent = root.exponent + 2 * exponent_of(term, radicand);
    if (exponent == root.exponent || !is_odd(exponent) || std::abs(exponent) > MAX_EXPONENT) {
      continue;
    }
    // root refers into the list that take_factor is about to change, so it is written first.
    root.exponent = exponent;
    take_factor(term, radicand);
    return true;
  }
  return false;
}

Replacement without_abs(const Factor& factor) {
  if (!factor.base.starts_with(Code::Abs)) return std::nullopt;
  const std::string_view argument = inside(factor.base);
  const std::optional<Factor> power = power_argument(factor, Code::Abs);
  // The bars go when the power outside is even, when the argument is an abs itself, or when it is
  // a lone even power such as u^2.
  const bool needless = !is_odd(factor.exponent) || called_function(argument) == Code::Abs ||
                        (power && !is_odd(power->exponent));
  return needless ? Replacement({bracket_expression(argument), factor.exponent}) : std::nullopt;
}

// The exponents of u, abs(u) and sgn(u) in a product.
struct SignedPower {
  int plain = 0;
  int absolute = 0;
  int sign = 0;

  bool operator==(const SignedPower&) const = default;
};

SignedPower signed_power(const Term& term, std::string_view u) {
  return {exponent_of(term, bracket_expression(u)), exponent_of(term, call_text(Code::Abs, u)),
          exponent_of(term, call_text(Code::Sgn, u))};
}

// Each old power is taken out before the new one is multiplied in; otherwise the exponents would
// add up. The caller must pass a u that does not point into the term.
void exchange_signed_power(Term& term, const std::string& u, const SignedPower& power) {
  for (const Factor& factor :
       {Factor{bracket_expression(u), power.plain}, Factor{call_text(Code::Abs, u), power.absolute},
        Factor{call_text(Code::Sgn, u), power.sign}}) {
    take_factor(term, factor.base);
    multiply(term, factor);
  }
}

SignedPower simplest_form(const SignedPower& power) {
  const int degree = power.plain + power.absolute;
  // Without u or abs(u) beside it, (sgn(u))^2 is not 1: it is 0 at u = 0.
  if ((power.plain == 0 && power.absolute == 0) || std::abs(degree) > MAX_EXPONENT) return power;
  // Apart from u = 0, abs(u) is u*sgn(u), so the product is u^degree times sgn(u)^(absolute+sign),
  // and an even power of sgn drops out. For abs(u)/u the degree is 0 and the other sum is 1, which
  // leaves sgn(u). For sgn(u)/abs(u) they are -1 and 0, which leaves 1/u.
  if (!is_odd(power.absolute + power.sign)) return {.plain = degree};
  return is_odd(degree) ? SignedPower{.absolute = degree} : SignedPower{.plain = degree, .sign = 1};
}

// Takes the whole powers of the base of a real power out of the term and returns their exponent.
// The real power leaves the term undefined where its base is 0, so there sgn may be treated as +-1.
int take_whole_powers(Term& term, const std::string& base) {
  if (called_function(base) != Code::Abs) return take_factor(term, bracket_expression(base));
  const std::string u(inside(base));
  const SignedPower power = signed_power(term, u);
  if (power.plain + power.absolute == 0) return 0;
  // Whole powers of u become powers of abs(u) and leave their sign behind: with base abs(u), a
  // factor u returns 1 and leaves sgn(u) in the term.
  exchange_signed_power(term, u, {.sign = is_odd(power.plain + power.sign) ? 1 : 0});
  return power.plain + power.absolute;
}

}  // namespace

// The 0 keeps the exponent, because ln(1) as a divisor must not turn into a plain 0. A 1 is the
// same in any power, so there it is dropped.
bool insert_known_values(Term& term) {
  return replace_factor(term, [](const Factor& factor) -> Replacement {
    if (factor.base.starts_with(Code::Ln) && inside(factor.base) == "1") {
      return Factor{"0", factor.exponent};
    }
    if (factor.base.starts_with(Code::Exp) && inside(factor.base) == "0") return Factor{"1"};
    return std::nullopt;
  });
}

bool cancel_inverse_functions(Term& term) {
  return replace_factor(term, without_inverse) || replace_factor(term, as_whole_power);
}

bool merge_exponentials(Term& term) {
  std::vector<Factor>& factors = term.factors;
  for (auto first = factors.begin(); first != factors.end(); ++first) {
    for (auto second = first + 1; second != factors.end(); ++second) {
      if (const Replacement product = product_of_exponentials(*first, *second)) {
        // The later one goes first: erasing first would invalidate second.
        factors.erase(second);
        factors.erase(first);
        multiply(term, *product);
        return true;
      }
    }
  }
  // Reached only when no pair could be merged; it deals with powers such as (exp(x))^2.
  return replace_factor(term, with_power_in_argument);
}

bool merge_roots(Term& term) {
  return replace_factor(term, without_root) || move_radicand_into_root(term);
}

bool drop_needless_abs(Term& term) {
  return replace_factor(term, without_abs);
}

bool merge_abs_and_sgn(Term& term) {
  for (const Factor& factor : term.factors) {
    if (!factor.base.starts_with(Code::Abs) && !factor.base.starts_with(Code::Sgn)) continue;
    // A copy, since the exchange below alters the factor that inside() looks into.
    const std::string u(inside(factor.base));
    const SignedPower power = signed_power(term, u);
    // A product already in its simplest form must not count as a change, or the passes would go on
    // until their limit.
    if (simplest_form(power) == power) continue;
    exchange_signed_power(term, u, simplest_form(power));
    return true;
  }
  return false;
}

bool merge_real_powers(Term& term) {
  for (const Factor& factor : term.factors) {
    const std::optional<RealPower> power = as_real_power(factor);
    if (!power) continue;
    // x^x/x stays, so that x^x remains a common factor of the next derivative.
    const std::string exponent = term_text(power->exponent);
    if (has_variable(exponent)) continue;
    // Works on a copy, because factor belongs to term and the attempt may still be given up.
    Term rest = term;
    take_factor(rest, factor.base);
    const int whole = take_whole_powers(rest, power->base);
    if (whole == 0) continue;
    // A negative whole brings its own minus: for exp(2.5*ln(u))/u the argument is (2.5-1)*ln(u),
    // which later passes fold to 1.5*ln(u).
    const std::string argument =
        concat('(', exponent, whole > 0 ? "+" : "", whole, ")*", call_text(Code::Ln, power->base));
    multiply(rest, Factor{call_text(Code::Exp, argument)});
    term = std::move(rest);
    return true;
  }
  return false;
}

}  // namespace orvalto::symbolic
