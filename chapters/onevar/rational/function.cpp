/*
 * Calculates everything the chapter shows of a rational function, and its values and integrals.
 * The typed texts are read as polynomials, the roots are found, and with the poles the function is
 * split into partial fractions, which are then integrated term by term. To learn how far a stored
 * p or q can be relied on, the whole calculation is repeated with the parameter slightly moved.
 * That goes through the shared FormulaVariables, which must hold their old values again
 * afterwards. Values and integrals are later taken from the finished function.
 */
#include "chapters/onevar/rational/function.h"

#include <algorithm>
#include <limits>

#include "chapters/onevar/rational/polynomial_input.h"
#include "engine/formula/formula.h"
#include "engine/numeric/exact_number.h"
#include "engine/numeric/gauss.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::rational {
namespace {

// x is taken for a pole when both its distance from one and the denominator are below this.
constexpr Extended POLE_LIMIT = 1e-4L;

// Gauss's rule is right to the last digit on a piece whose middle is so many lengths from any pole.
constexpr Extended POLE_CLEARANCE = 2;

bool in_number_domain(const Polynomial& p) {
  return std::ranges::all_of(p, fits_real6);
}

bool in_number_domain(const Terms& terms) {
  return std::ranges::all_of(terms, [](const Term& term) {
    return in_number_domain(term.coefficient) && in_number_domain(term.base);
  });
}

bool in_number_domain(const RationalFunction& function) {
  const Division& division = function.division;
  return in_number_domain(division.quotient) && in_number_domain(division.remainder) &&
         in_number_domain(division.divisor) && in_number_domain(function.fractions) &&
         in_number_domain(function.antiderivative.terms) &&
         std::ranges::all_of(function.roots, [](const Root& root) {
           return in_number_domain(factor_polynomial(root));
         });
}

bool find_roots(RationalFunction& function) {
  // One factorisation is enough: a numerator alone has no poles, and its roots are wanted instead.
  // In the other case the roots of the numerator are not looked for.
  const auto found =
      factorise(function.numerator_alone ? function.numerator : function.denominator);
  if (!found) return false;
  if (function.numerator_alone) {
    function.roots = found->separate;
  } else {
    function.poles = *found;
  }
  return true;
}

// Needs the poles from find_roots. False when the coefficients cannot be found or when a checked
// number does not fit a Real6.
bool decompose(RationalFunction& function) {
  const auto decomposition = partial_fraction_coefficients(function.numerator, function.denominator,
                                                           function.poles.separate);
  if (!decomposition) return false;
  // The list for display is flat, but integrate_terms below still needs the fractions grouped by
  // their factor.
  for (const auto& [root, fractions] : *decomposition) {
    function.fractions.insert(function.fractions.end(), fractions.begin(), fractions.end());
  }
  function.division = divide_polynomials(function.numerator, function.denominator);
  function.antiderivative = integrate_terms(function.division.quotient, *decomposition);
  return in_number_domain(function);
}

// F(b) - F(a) would lose all its digits where poles lie close together or far away, because the
// terms of F are huge then. The function itself has no such cancellation.
Extended integral_by_pieces(const RationalFunction& function, Extended a, Extended b) {
  const Extended middle = (a + b) / 2;
  const Extended room = distance_to_roots(function.poles.separate, middle);
  // Halves until each piece is short against its distance from the poles. With a pole at 0, the
  // piece from 1 to 3 has its middle 2 away but needs 4, so it is split; 2 to 3 has 2.5 and needs
  // 2, so it is done, and 1 to 2 is split once more. A middle equal to an end means that the
  // numbers between are used up, which ends the recursion.
  if (room >= POLE_CLEARANCE * std::abs(b - a) || middle == a || middle == b) {
    return gauss_integral([&function](Extended x) { return function.value(x); }, a, b);
  }
  return integral_by_pieces(function, a, middle) + integral_by_pieces(function, middle, b);
}

// Sums run in extended precision; only the final value has to fit a Real6.
std::optional<Extended> if_in_number_domain(Extended value) {
  return fits_real6(value) ? std::optional(value) : std::nullopt;
}

std::variant<RationalFunction, CalculationFailure> calculate_for_present_parameters(
    const TypedFunction& typed);

// The numbers in a text of the results, in their order.
std::vector<Extended> result_numbers(const RationalFunction& function) {
  // moved_share compares two such lists place by place, so the order must depend on nothing but
  // the kind of the results.
  std::vector<Extended> numbers;
  for (const Terms* terms : {&function.fractions, &function.antiderivative.terms}) {
    for (const Term& term : *terms) {
      numbers.insert(numbers.end(), term.coefficient.begin(), term.coefficient.end());
      numbers.insert(numbers.end(), term.base.begin(), term.base.end());
    }
  }
  return numbers;
}

// How far the results move when a parameter moves to its next stored value, as a share of the
// largest of them; infinite where they change in kind.
Extended moved_share(const TypedFunction& typed, const std::vector<Extended>& numbers,
                     char letter) {
  // Kept as a Real6, so that exactly the stored value is put back.
  const Real6 kept = FormulaVariables[letter];
  const Extended value = kept;
  // A relative step would leave 0 where it is, so 0 gets a small absolute one.
  FormulaVariables[letter] = value == 0 ? REAL6_ROUNDING : value * (1 + 2 * REAL6_ROUNDING);
  // This must be the inner calculation: calculate_rational_function would ask for the parameter
  // error again and never come to an end.
  const auto moved = calculate_for_present_parameters(typed);
  // Restored before the outcome is looked at, so that a failed calculation does not leave the
  // parameter moved.
  FormulaVariables[letter] = kept;
  const auto* function = std::get_if<RationalFunction>(&moved);
  const std::vector<Extended> others = function ? result_numbers(*function) : numbers;
  if (!function || others.size() != numbers.size())
    return std::numeric_limits<Extended>::infinity();
  Extended share = 0;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    // Each change is measured against its own number, and the largest share counts: 2 moving to
    // 2.002 gives 0.001, 100 moving to 100.01 only 0.0001. A number that is 0 allows no share and
    // is passed over.
    const Extended size = std::abs(numbers[k]);
    if (size > 0) share = std::max(share, std::abs(others[k] - numbers[k]) / size);
  }
  return share;
}

// Each parameter is moved alone and the shares are added. A function without p and q gets 0 and
// costs no further calculation.
Extended parameter_error(const TypedFunction& typed, const RationalFunction& function) {
  const ParameterSet used =
      parameters_in_text(typed.numerator) | parameters_in_text(typed.denominator);
  const std::vector<Extended> numbers = result_numbers(function);
  Extended error = 0;
  if (used.p) error += moved_share(typed, numbers, 'P');
  if (used.q) error += moved_share(typed, numbers, 'Q');
  return error;
}

std::variant<RationalFunction, CalculationFailure> calculate_for_present_parameters(
    const TypedFunction& typed) {
  const PolynomialReading numerator = read_polynomial(typed.numerator, Side::Numerator);
  const PolynomialReading denominator = typed.numerator_alone()
                                            ? PolynomialReading{}
                                            : read_polynomial(typed.denominator, Side::Denominator);
  if (!numerator.error.empty() || !denominator.error.empty()) {
    return CalculationFailure::NoPolynomial;
  }
  RationalFunction function;
  function.numerator = numerator.polynomial;
  function.denominator = denominator.polynomial;
  function.numerator_alone = typed.numerator_alone();
  if (!find_roots(function)) return CalculationFailure::NoRoots;
  if (!decompose(function)) return CalculationFailure::TooManyDigits;
  return function;
}

}  // namespace

std::variant<RationalFunction, CalculationFailure> calculate_rational_function(
    const TypedFunction& typed) {
  auto outcome = calculate_for_present_parameters(typed);
  // A failure is passed on as it is; the error can only be measured against finished results.
  if (auto* function = std::get_if<RationalFunction>(&outcome)) {
    function->parameter_error = parameter_error(typed, *function);
  }
  return outcome;
}

std::optional<Extended> function_value(const RationalFunction& function, Extended x) {
  // Both conditions are needed. At 2.00005, with a pole at 2 and a denominator of 0.00005, there
  // is no value. If the denominator is 0.05 there, the margin is 0 and the value is given, unless
  // x hits the pole to within the error of a typed point.
  const bool vanishing = std::abs(function.denominator_value(x)) < POLE_LIMIT;
  if (has_real_root_in(function.poles.separate, x, x, vanishing ? POLE_LIMIT : 0)) {
    return std::nullopt;
  }
  return if_in_number_domain(function.value(x));
}

std::optional<Extended> definite_integral(const RationalFunction& function, Extended a,
                                          Extended b) {
  return if_in_number_domain(integral_by_pieces(function, a, b));
}

}  // namespace orvalto::rational
