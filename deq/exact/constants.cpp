#include "deq/exact/constants.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric/elimination.h"

namespace orvalto::deq {
namespace {

// Pivots below these parts of the first one are 0: where the numbers have been stored as Real6,
// and where they have all the digits of an extended real. The basis of a nearly defective system
// is nearly dependent, and its constants are large but there.
constexpr Extended STORED_PIVOT_BOUND = 1e-10L;
constexpr Extended EXTENDED_PIVOT_BOUND = 1e-17L;

struct ConstantsSystem {
  RealMatrix matrix;
  RealMatrix envelopes;  // of the entries
  std::vector<Extended> right_side;
  Extended size = 0;  // of the values that the right side is made of
};

SummandSum conditioned_function(const ComponentFunctions& functions, const Condition& condition) {
  SummandSum function = functions[condition.component];
  for (int i = 0; i < condition.derivative; ++i) function = derivative_of(function);
  return function;
}

std::optional<ConstantsSystem> constants_system(const ExactSolution& solution,
                                                std::span<const Condition> conditions) {
  const int n = static_cast<int>(conditions.size());
  ConstantsSystem system{RealMatrix(n, n), RealMatrix(n, n), {}};
  for (int i = 0; i < n; ++i) {
    const Condition& condition = conditions[i];
    for (int k = 0; k < n; ++k) {
      const SummandSum function = conditioned_function(solution.basis[k], condition);
      const std::optional<Extended> value = value_at(function, condition.x);
      if (!value) return std::nullopt;
      system.matrix(i, k) = *value;
      system.envelopes(i, k) = envelope_at(function, condition.x);
    }
    const SummandSum particular = conditioned_function(solution.particular, condition);
    const std::optional<Extended> value = value_at(particular, condition.x);
    if (!value) return std::nullopt;
    system.right_side.push_back(condition.value - *value);
    system.size =
        std::max({system.size, std::abs(condition.value), envelope_at(particular, condition.x)});
  }
  return system;
}

// Columns and rows are scaled by their envelopes first. So exp(-30) beside exp(30) is no zero, but
// the sin(π) of a rounded π is one.
std::optional<std::vector<Extended>> solve_constants_system(ConstantsSystem system,
                                                            bool uses_stored_numbers) {
  const int n = system.matrix.rows();
  std::vector<Extended> column_sizes(n);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < n; ++i) column_sizes[k] = std::max(column_sizes[k], system.envelopes(i, k));
    if (column_sizes[k] == 0) return std::nullopt;
  }
  for (int i = 0; i < n; ++i) {
    Extended row_size = 0;
    for (int k = 0; k < n; ++k) {
      row_size = std::max(row_size, system.envelopes(i, k) / column_sizes[k]);
    }
    if (row_size == 0) return std::nullopt;
    for (int k = 0; k < n; ++k) system.matrix(i, k) /= row_size * column_sizes[k];
    system.right_side[i] /= row_size;
  }
  const Extended bound = uses_stored_numbers ? STORED_PIVOT_BOUND : EXTENDED_PIVOT_BOUND;
  auto constants =
      solve_regular_system(system.matrix, system.right_side, {.relative_bound = bound});
  for (int k = 0; constants && k < n; ++k) {
    Extended& constant = (*constants)[k];
    constant /= column_sizes[k];
    if (!fits_real6(constant)) return std::nullopt;
    constant = unknown_without_noise(constant, system.envelopes, k, system.size).real();
  }
  return constants;
}

}  // namespace

std::optional<std::vector<Extended>> fit_integration_constants(
    const ExactSolution& solution, std::span<const Condition> conditions,
    bool uses_stored_numbers) {
  const std::optional<ConstantsSystem> system = constants_system(solution, conditions);
  return system ? solve_constants_system(*system, uses_stored_numbers) : std::nullopt;
}

}  // namespace orvalto::deq
