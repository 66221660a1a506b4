#include "deq/exact/equation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "deq/exact/linear_problem.h"
#include "deq/exact/solution_text.h"
#include "engine/numeric/roots.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

constexpr Extended DERIVATIVE_LIMIT = 1e15L;
constexpr Extended COEFFICIENT_LIMIT = 1e36L;

// The real roots, then one of each conjugate pair.
std::vector<Root> group_characteristic_roots(std::vector<Root> roots) {
  std::erase_if(roots, [](const Root& root) { return root.value.imag() < 0; });
  std::stable_partition(roots.begin(), roots.end(),
                        [](const Root& root) { return !root.is_complex(); });
  for (Root& root : roots) {
    root.value.real(without_noise(root.value, std::abs(root.value)).real());
  }
  return roots;
}

std::vector<ComponentFunctions> homogeneous_basis(std::span<const Root> groups) {
  std::vector<ComponentFunctions> basis;
  for (const Root& root : groups) {
    for (const ComplexNumber wave : {COSINE, SINE}) {
      if (wave == SINE && !root.is_complex()) continue;
      for (int power = 0; power < root.multiplicity; ++power) {
        basis.push_back({SummandSum{monomial(root.value, wave, power)}});
      }
    }
  }
  return basis;
}

// The characteristic polynomial, and where the numbers of the equation come from.
struct Characteristic {
  Polynomial polynomial;
  Extended coefficient_error = 0;
  bool right_side_uses_stored_numbers = false;

  Rounding rounding_at(ComplexNumber exponent) const {
    const std::array<Extended, 2> parts{exponent.real(), exponent.imag()};
    return {coefficient_error, input_error(parts, right_side_uses_stored_numbers)};
  }
};

// With y = exp(exponent*x)*u the equation becomes one for u, and these are its coefficients:
// those that are 0 within their error are 0.
struct AmplitudeEquation {
  std::vector<ComplexNumber> coefficients;
  int resonance = 0;  // the first `resonance` coefficients are 0, and the next one is not
};

// Nothing when the exponent lies so near a root that the rounding of the numbers decides whether
// it is one, or what the particular solution is.
std::optional<AmplitudeEquation> equation_for_amplitude(const Characteristic& characteristic,
                                                        ComplexNumber exponent,
                                                        std::span<const Root> roots) {
  const Polynomial& p = characteristic.polynomial;
  Polynomial sizes = p;
  for (Extended& size : sizes) size = std::abs(size);
  const ShiftedCharacteristic at =
      shifted_characteristic(p, sizes, characteristic.rounding_at(exponent), exponent);
  const std::optional<int> resonance = resonance_of(at, exponent, roots, polynomial_degree(p));
  if (!resonance) return std::nullopt;
  AmplitudeEquation equation{at.values, *resonance};
  for (std::size_t k = 0; k < equation.coefficients.size(); ++k) {
    if (is_zero_within(at.values[k], at.errors[k])) equation.coefficients[k] = 0;
  }
  return equation;
}

struct ParticularSummand {
  Summand summand;
  int resonance = 0;  // the power of x that all its terms share
  std::vector<ComplexNumber> amplitude_equation;
};

// The factor that the k-th derivative puts before x^power.
Extended falling_factorial(int power, int k) {
  Extended product = 1;
  for (int i = 0; i < k; ++i) product *= power - i;
  return product;
}

// Compares the coefficients from the highest power down; each comparison gives one more unknown.
// Nothing when the numbers leave their domain, or cannot tell the solution.
std::optional<ParticularSummand> build_particular_solution(const Characteristic& characteristic,
                                                           const Summand& right_side,
                                                           std::span<const Root> roots) {
  const int order = polynomial_degree(characteristic.polynomial);
  const Extended growth = std::pow(std::abs(right_side.exponent), std::max(order - 1, 1));
  if (growth >= DERIVATIVE_LIMIT) return std::nullopt;

  const auto amplitude = equation_for_amplitude(characteristic, right_side.exponent, roots);
  if (!amplitude) return std::nullopt;
  const std::vector<ComplexNumber>& c = amplitude->coefficients;
  const int resonance = amplitude->resonance;
  ParticularSummand part{monomial(right_side.exponent, 0, right_side.degree() + resonance),
                         resonance, c};
  std::vector<ComplexNumber>& u = part.summand.coefficients;
  for (int power = right_side.degree(); power >= 0; --power) {
    ComplexNumber rest = right_side.coefficients[power];
    Extended size = std::abs(rest);
    for (int k = resonance + 1; k <= order && power + k <= part.summand.degree(); ++k) {
      const ComplexNumber known = c[k] * falling_factorial(power + k, k) * u[power + k];
      rest -= known;
      size += std::abs(known);
    }
    const ComplexNumber divisor = c[resonance] * falling_factorial(power + resonance, resonance);
    u[power + resonance] = without_noise(rest / divisor, size / std::abs(divisor));
    if (!(std::abs(u[power + resonance]) <= COEFFICIENT_LIMIT)) return std::nullopt;
  }
  return part;
}

// How far the number as it is shown lies from the value.
Extended shown_error(Extended value, Digits digits) {
  return std::abs(shown_value(value, digits) - value);
}

// Whether the particular solution with its numbers as they are shown still gives the right side.
// Where its terms nearly cancel, ten digits may be too few.
bool holds_as_shown(const ParticularSummand& part, const Summand& right_side, Digits digits) {
  const std::vector<ComplexNumber>& u = part.summand.coefficients;
  const std::vector<ComplexNumber>& c = part.amplitude_equation;
  std::vector<Extended> errors;
  errors.reserve(u.size());
  for (const ComplexNumber& coefficient : u) {
    errors.push_back(shown_error(coefficient.real(), digits) +
                     shown_error(coefficient.imag(), digits));
  }
  Extended largest = 0;
  for (const ComplexNumber& coefficient : right_side.coefficients) {
    largest = std::max(largest, std::abs(coefficient));
  }
  for (int power = 0; power < std::ssize(u); ++power) {
    // The error in the coefficient of x^power of L(y).
    Extended error = 0;
    for (int k = 0; power + k < std::ssize(u) && k < std::ssize(c); ++k) {
      error += errors[power + k] * std::abs(c[k]) * falling_factorial(power + k, k);
    }
    if (error > allowed_right_side_error(digits) * largest) return false;
  }
  return true;
}

SolveResult build_general_solution(const Characteristic& characteristic,
                                   const SummandSum& right_side, Digits least_digits) {
  // Roots count as one only where the coefficients, to the digits they really have, cannot tell
  // them apart: a Real6's where p, q or pi enter them.
  const std::vector<Root> roots =
      distinct_roots(characteristic.polynomial, characteristic.coefficient_error);
  if (NumericFailureFlag) return {.fault = SolveFault::NotSolved};
  const std::vector<Root> groups = group_characteristic_roots(roots);

  ExactSolution solution;
  solution.basis = homogeneous_basis(groups);
  SummandSum& particular = solution.particular.emplace_back();
  std::vector<ParticularSummand> parts;
  for (const Summand& summand : right_side) {
    const auto part = build_particular_solution(characteristic, summand, roots);
    if (!part) return {.fault = SolveFault::NumberDomainLeft};
    particular.push_back(part->summand);
    parts.push_back(*part);
  }

  const auto all_hold = [&](Digits digits) {
    for (std::size_t s = 0; s < particular.size(); ++s) {
      if (!holds_as_shown(parts[s], right_side[s], digits)) return false;
    }
    return true;
  };
  solution.digits = std::max(least_digits, digits_needed(solution));
  if (!all_hold(solution.digits)) solution.digits = std::max(solution.digits, Digits::Many);
  if (!all_hold(solution.digits)) return {.fault = SolveFault::NumberDomainLeft};
  std::string& text = solution.texts.emplace_back(general_text(groups, solution.digits));
  for (std::size_t s = 0; s < particular.size(); ++s) {
    const std::string part = particular_text(particular[s], parts[s].resonance, solution.digits);
    if (part.size() >= MAX_TEXT_LENGTH) return {.fault = SolveFault::NotSolved};
    text += part;
  }
  return {solution};
}

}  // namespace

SolveResult solve_linear_deq_exact(const OdeProblem& problem, Digits digits) {
  const CompiledFormula code = inhomogeneity_codes(problem).front();
  const RightSide right_side = parse_right_side(code);
  if (right_side.fault != RightSideFault::None) {
    return {.fault = SolveFault::WrongRightSide, .right_side_fault = right_side.fault};
  }
  const std::optional<RealMatrix> coefficients = coefficient_values(problem);
  if (!coefficients) return {.fault = SolveFault::CoefficientWithoutValue};
  Characteristic characteristic{{coefficients->entries().begin(), coefficients->entries().end()}};
  characteristic.coefficient_error =
      input_error(characteristic.polynomial, coefficients_use_stored_numbers(problem));
  characteristic.right_side_uses_stored_numbers = uses_stored_numbers(code);
  characteristic.polynomial.push_back(1);
  return build_general_solution(characteristic, right_side.summands, digits);
}

}  // namespace orvalto::deq
