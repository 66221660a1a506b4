#include "deq/exact/solution.h"

#include <algorithm>
#include <cmath>

namespace orvalto::deq {
namespace {

constexpr Extended RESONANCE_TOLERANCE = 1e-5L;
constexpr Extended CLOSE_EXPONENTS = 1e-3L;
// Above the rounding of p, q and π, which are Real6.
constexpr Extended NOISE = 2e-11L;

std::vector<ComplexNumber> exponents_of(const ExactSolution& solution) {
  std::vector<ComplexNumber> exponents;
  const auto collect = [&exponents](const ComponentFunctions& functions) {
    for (const SummandSum& sum : functions) {
      for (const Summand& summand : sum) exponents.push_back(summand.exponent);
    }
  };
  std::ranges::for_each(solution.basis, collect);
  collect(solution.particular);
  return exponents;
}

}  // namespace

ComponentFunctions insert_constants(const ExactSolution& solution,
                                    std::span<const Extended> constants) {
  ComponentFunctions partial = solution.particular;
  for (std::size_t k = 0; k < constants.size(); ++k) {
    if (constants[k] == 0) continue;
    for (std::size_t i = 0; i < partial.size(); ++i) {
      for (const Summand& summand : solution.basis[k][i]) {
        add_summand(partial[i], summand, constants[k]);
      }
    }
  }
  return partial;
}

bool resonates(ComplexNumber exponent, ComplexNumber root) {
  return std::abs(exponent - root) <= RESONANCE_TOLERANCE * std::abs(root);
}

Digits digits_needed(const ExactSolution& solution) {
  const std::vector<ComplexNumber> exponents = exponents_of(solution);
  for (const ComplexNumber& one : exponents) {
    const Extended reach = CLOSE_EXPONENTS * std::max(std::abs(one), 1.0L);
    for (const ComplexNumber& other : exponents) {
      if (!same_exponent(one, other) && std::abs(one - other) < reach) return Digits::Many;
    }
  }
  return Digits::Usual;
}

ComplexNumber without_noise(ComplexNumber value, Extended size) {
  const auto cleaned = [size](Extended part) { return std::abs(part) < NOISE * size ? 0 : part; };
  return {cleaned(value.real()), cleaned(value.imag())};
}

ComplexNumber unknown_without_noise(ComplexNumber value, const RealMatrix& matrix, int column,
                                    Extended size) {
  Extended weight = 1;
  for (int i = 0; i < matrix.rows(); ++i) weight = std::max(weight, std::abs(matrix(i, column)));
  return without_noise(value, std::min(size, 1.0L) / weight);
}

}  // namespace orvalto::deq
