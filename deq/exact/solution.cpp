#include "deq/exact/solution.h"

#include <algorithm>
#include <cmath>

namespace orvalto::deq {
namespace {

// Beyond the rounding of the coefficients, what the evaluation of a polynomial of degree 5 adds.
constexpr Extended ARITHMETIC_ERROR = 1e-17L;
// The errors are bounds that are seldom reached.
constexpr Extended ZERO_WITHIN_ERRORS = 4;
// A divisor known to five digits or better; the same for the quotient.
constexpr Extended SURE_DIVISOR_ERRORS = 1e5L;
constexpr Extended CLOSE_EXPONENTS = 1e-2L;
// What a multiple root computed in double precision may be off by.
constexpr Extended SAME_ROOT = 1e-7L;
// Above the rounding of p, q and π, which are Real6.
constexpr Extended NOISE = 2e-11L;

// The coefficients of p(z + shift), by Horner's complete scheme.
std::vector<ComplexNumber> taylor_coefficients(const Polynomial& p, ComplexNumber shift) {
  std::vector<ComplexNumber> result(p.begin(), p.end());
  const int degree = static_cast<int>(p.size()) - 1;
  for (int done = 0; done < degree; ++done) {
    for (int k = degree - 1; k >= done; --k) result[k] += shift * result[k + 1];
  }
  return result;
}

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

ShiftedCharacteristic shifted_characteristic(const Polynomial& p, const Polynomial& sizes,
                                             Rounding rounding, ComplexNumber exponent) {
  const std::vector<ComplexNumber> values = taylor_coefficients(p, exponent);
  const std::vector<ComplexNumber> bounds = taylor_coefficients(sizes, std::abs(exponent));
  const int degree = static_cast<int>(values.size()) - 1;
  std::vector<Extended> errors(values.size());
  for (int k = 0; k <= degree; ++k) {
    errors[k] = (rounding.coefficients + ARITHMETIC_ERROR) * bounds[k].real();
  }
  // A shift of s by delta moves entry k by the sum of binomial(k+j, j) * entry(k+j) * delta^j.
  const Extended delta = rounding.exponent * std::abs(exponent);
  for (int k = degree - 1; k >= 0 && delta > 0; --k) {
    Extended binomial = 1;
    Extended power = 1;
    for (int j = 1; k + j <= degree; ++j) {
      binomial = binomial * (k + j) / j;
      power *= delta;
      errors[k] += binomial * (std::abs(values[k + j]) + errors[k + j]) * power;
    }
  }
  return {values, errors};
}

bool is_zero_within(ComplexNumber value, Extended error) {
  return std::abs(value) <= ZERO_WITHIN_ERRORS * error;
}

std::optional<int> resonance_of(const ShiftedCharacteristic& at_exponent, ComplexNumber exponent,
                                std::span<const Root> roots, int degree) {
  const std::vector<ComplexNumber>& values = at_exponent.values;
  int multiplicity = 0;
  while (multiplicity + 1 < std::ssize(values) &&
         is_zero_within(values[multiplicity], at_exponent.errors[multiplicity])) {
    ++multiplicity;
  }
  int shown_multiplicity = 0;
  for (const Root& root : roots) {
    if (round_root(root.value, degree) == round_root(exponent, degree)) {
      shown_multiplicity += root.multiplicity;
    }
  }
  const bool is_sure =
      std::abs(values[multiplicity]) >= SURE_DIVISOR_ERRORS * at_exponent.errors[multiplicity];
  if (multiplicity > shown_multiplicity || !is_sure) return std::nullopt;
  // An exponent that differs from every root, though the values cannot tell it from one, may or
  // may not resonate: -2.0000004 beside a threefold root -2.
  const auto apart = [exponent](const Root& root) {
    return std::abs(root.value - exponent) > SAME_ROOT * std::max(std::abs(exponent), 1.0L);
  };
  if (multiplicity > 0 && std::ranges::all_of(roots, apart)) return std::nullopt;
  return multiplicity;
}

Extended allowed_right_side_error(Digits digits) {
  // A little above the rounding of the usual digits; for many, five digits of what is left.
  constexpr Extended USUAL_ERROR = 1e-4L;
  constexpr Extended CLOSE_ERROR = 1e-5L;
  return digits == Digits::Usual ? USUAL_ERROR : CLOSE_ERROR;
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
