#include "deq/exact/constants.h"

#include <algorithm>
#include <cmath>

#include "deq/exact/solution_text.h"
#include "engine/numeric/elimination.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"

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

// The text of a constant: the usual one, or one of so many significant digits.
std::string constant_text(Extended value, int digits, Digits usual) {
  return digits == 0 ? solution_number(value, usual) : formula_number(value, digits);
}

// What a partial solution is checked by: y, y', ... of an equation, or the components of a
// system.
std::vector<SummandSum> state_functions(const ComponentFunctions& partial, int order) {
  if (partial.size() > 1) return partial;
  std::vector<SummandSum> functions{partial.front()};
  while (std::ssize(functions) < order) functions.push_back(derivative_of(functions.back()));
  return functions;
}

// The size of the values of the conditions; where they are all 0, that of the particular solution
// at them.
Extended size_of(std::span<const Condition> conditions, const ComponentFunctions& particular) {
  Extended size = 0;
  Extended particular_size = 0;
  for (const Condition& condition : conditions) {
    const SummandSum function = conditioned_function(particular, condition);
    size = std::max(size, std::abs(condition.value));
    particular_size =
        std::max(particular_size, std::abs(value_at(function, condition.x).value_or(0)));
  }
  return size > 0 ? size : particular_size;
}

// Whether the shown partial solution meets every condition to 1e-6 of their size (half of it here,
// for whoever reads it back with other roundings), with terms small enough for that to be told in
// extended precision.
bool meets_conditions(const ExactSolution& shown, std::span<const Extended> constants,
                      std::span<const Condition> conditions, Extended size) {
  constexpr Extended PART = 5e-7L;
  // What the few operations of a sum in extended precision may leave of its terms.
  constexpr Extended TERM_ROUNDING = 2.2e-19L;
  const ComponentFunctions partial = insert_constants(shown, constants);
  std::vector<Extended> misses;
  for (const Condition& condition : conditions) {
    const std::optional<Extended> value =
        value_at(conditioned_function(partial, condition), condition.x);
    if (!value) return false;
    Extended terms = envelope_at(conditioned_function(shown.particular, condition), condition.x);
    for (std::size_t k = 0; k < constants.size(); ++k) {
      terms += std::abs(constants[k]) *
               envelope_at(conditioned_function(shown.basis[k], condition), condition.x);
    }
    if (TERM_ROUNDING * terms > PART * size) return false;
    misses.push_back(std::abs(*value - condition.value));
  }
  return std::ranges::all_of(misses, [&](Extended miss) { return miss <= PART * size; });
}

// Whether the shown partial solution stays with the solution away from the conditions, where
// constants that cancel at the conditions no longer do: to a part of the size of the values there
// that the usual rounding of the texts, or the rounding of many digits, accounts for.
bool stays_with_solution(const ComponentFunctions& shown, const ComponentFunctions& partial,
                         std::span<const Condition> conditions, Extended size, Digits digits) {
  const Extended PART = digits == Digits::Usual ? 1e-4L : 1e-6L;
  const int order = static_cast<int>(conditions.size());
  const std::vector<SummandSum> shown_state = state_functions(shown, order);
  const std::vector<SummandSum> state = state_functions(partial, order);
  for (const Condition& condition : conditions) {
    for (const Extended step : {-10.0L, -1.0L, 0.0L, 1.0L, 10.0L}) {
      const Extended x = condition.x + step;
      Extended largest = 0;
      Extended miss = 0;
      for (std::size_t i = 0; i < state.size(); ++i) {
        const std::optional<Extended> value = value_at(state[i], x);
        const std::optional<Extended> shown_value = value_at(shown_state[i], x);
        // Beyond the number domain there is nothing to compare.
        if (!value || !shown_value) {
          largest = -1;
          break;
        }
        largest = std::max(largest, std::abs(*value));
        miss = std::max(miss, std::abs(*shown_value - *value));
      }
      if (largest >= 0 && miss > PART * std::max(largest, size)) return false;
    }
  }
  return true;
}

}  // namespace

FittedConstants fit_integration_constants(const ExactSolution& solution,
                                          std::span<const Condition> conditions,
                                          bool uses_stored_numbers) {
  const auto fit = [&](const ExactSolution& general) -> std::optional<std::vector<Extended>> {
    const auto system = constants_system(general, conditions);
    return system ? solve_constants_system(*system, uses_stored_numbers) : std::nullopt;
  };
  // The constants for the solution as it is shown, and for one whose basis has all its digits:
  // what the texts of a particular solution leave out is no fault of the constants.
  const ExactSolution shown = as_shown(solution);
  ExactSolution reference = solution;
  reference.particular = shown.particular;
  const std::optional<std::vector<Extended>> exact = fit(reference);
  const std::optional<std::vector<Extended>> fitted = fit(shown);
  if (!exact) return {.fault = FitFault::NotUnique};
  if (!fitted) return {.fault = FitFault::NumberDomainLeft};
  const ComponentFunctions partial = insert_constants(reference, *exact);
  const Extended size = size_of(conditions, shown.particular);

  // The usual digits, then as many as a constant needs.
  for (const int digits : {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
    FittedConstants constants;
    for (const Extended value : *fitted) {
      constants.texts.push_back(constant_text(value, digits, solution.digits));
      constants.values.push_back(number_text_value(constants.texts.back()));
    }
    const ComponentFunctions shown_partial = insert_constants(shown, constants.values);
    if (meets_conditions(shown, constants.values, conditions, size) &&
        stays_with_solution(shown_partial, partial, conditions, size, solution.digits)) {
      return constants;
    }
  }
  return {.fault = FitFault::NumberDomainLeft};
}

}  // namespace orvalto::deq
