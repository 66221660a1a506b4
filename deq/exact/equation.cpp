#include "deq/exact/equation.h"

#include <algorithm>
#include <cmath>

#include "deq/exact/linear_problem.h"
#include "deq/exact/solution_text.h"
#include "engine/numeric/exact_number.h"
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

int resonance_of(ComplexNumber exponent, std::span<const Root> roots) {
  int multiplicity = 0;
  for (const Root& root : roots) {
    if (resonates(exponent, root.value)) multiplicity += root.multiplicity;
  }
  return multiplicity;
}

// The coefficients of p(z + shift), by Horner's complete scheme.
std::vector<ComplexNumber> shifted(const Polynomial& p, ComplexNumber shift) {
  std::vector<ComplexNumber> result(p.begin(), p.end());
  const int degree = static_cast<int>(p.size()) - 1;
  for (int done = 0; done < degree; ++done) {
    for (int k = degree - 1; k >= done; --k) result[k] += shift * result[k + 1];
  }
  return result;
}

// With y = exp(exponent*x)*u the equation becomes one for u, and these are its coefficients. The
// first `resonance` of them are 0, and the next one is not.
std::vector<ComplexNumber> equation_for_amplitude(const Polynomial& characteristic,
                                                  ComplexNumber exponent, int resonance) {
  Polynomial magnitudes = characteristic;
  for (Extended& magnitude : magnitudes) magnitude = std::abs(magnitude);
  const std::vector<ComplexNumber> sizes = shifted(magnitudes, std::abs(exponent));
  std::vector<ComplexNumber> result = shifted(characteristic, exponent);
  for (std::size_t k = resonance + 1; k < result.size(); ++k) {
    result[k] = without_noise(result[k], sizes[k].real());
  }
  return result;
}

// The factor that the k-th derivative puts before x^power.
Extended falling_factorial(int power, int k) {
  Extended product = 1;
  for (int i = 0; i < k; ++i) product *= power - i;
  return product;
}

// Compares the coefficients from the highest power down; each comparison gives one more unknown.
// Nothing when the numbers leave their domain.
std::optional<Summand> build_particular_solution(const Polynomial& characteristic,
                                                 const Summand& right_side, int resonance) {
  const int order = polynomial_degree(characteristic);
  const Extended growth = std::pow(std::abs(right_side.exponent), std::max(order - 1, 1));
  if (growth >= DERIVATIVE_LIMIT) return std::nullopt;

  const auto c = equation_for_amplitude(characteristic, right_side.exponent, resonance);
  Summand solution = monomial(right_side.exponent, 0, right_side.degree() + resonance);
  std::vector<ComplexNumber>& u = solution.coefficients;
  for (int power = right_side.degree(); power >= 0; --power) {
    ComplexNumber rest = right_side.coefficients[power];
    Extended size = std::abs(rest);
    for (int k = resonance + 1; k <= order && power + k <= solution.degree(); ++k) {
      const ComplexNumber known = c[k] * falling_factorial(power + k, k) * u[power + k];
      rest -= known;
      size += std::abs(known);
    }
    const ComplexNumber divisor = c[resonance] * falling_factorial(power + resonance, resonance);
    u[power + resonance] = without_noise(rest / divisor, size / std::abs(divisor));
    if (!(std::abs(u[power + resonance]) <= COEFFICIENT_LIMIT)) return std::nullopt;
  }
  return solution;
}

SolveResult build_general_solution(const Polynomial& characteristic, const SummandSum& right_side) {
  // The coefficients come from stored values, p and q among them, so they are worth the digits of
  // a Real6 whatever digits their sums have.
  const std::vector<Root> roots = distinct_roots(characteristic, REAL6_ROUNDING);
  if (NumericFailureFlag) return {.fault = SolveFault::NotSolved};
  const std::vector<Root> groups = group_characteristic_roots(roots);

  ExactSolution solution;
  solution.basis = homogeneous_basis(groups);
  SummandSum& particular = solution.particular.emplace_back();
  for (const Summand& summand : right_side) {
    const auto part =
        build_particular_solution(characteristic, summand, resonance_of(summand.exponent, roots));
    if (!part) return {.fault = SolveFault::NumberDomainLeft};
    particular.push_back(*part);
  }

  solution.digits = digits_needed(solution);
  std::string& text = solution.texts.emplace_back(general_text(groups, solution.digits));
  for (const Summand& summand : particular) {
    const std::string part =
        particular_text(summand, resonance_of(summand.exponent, roots), solution.digits);
    if (part.size() >= MAX_TEXT_LENGTH) return {.fault = SolveFault::NotSolved};
    text += part;
  }
  return {solution};
}

}  // namespace

SolveResult solve_linear_deq_exact(const OdeProblem& problem) {
  const RightSide right_side = parse_right_side(inhomogeneity_codes(problem).front());
  if (right_side.fault != RightSideFault::None) {
    return {.fault = SolveFault::WrongRightSide, .right_side_fault = right_side.fault};
  }
  const std::optional<RealMatrix> coefficients = coefficient_values(problem);
  if (!coefficients) return {.fault = SolveFault::CoefficientWithoutValue};
  Polynomial characteristic(coefficients->entries().begin(), coefficients->entries().end());
  characteristic.push_back(1);
  return build_general_solution(characteristic, right_side.summands);
}

}  // namespace orvalto::deq
