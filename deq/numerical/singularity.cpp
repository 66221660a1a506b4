/*
 * Forms the partial derivatives of the right sides by each component and tests at which rows of
 * the run they have values.
 */
#include "deq/numerical/singularity.h"

#include <algorithm>
#include <span>

namespace orvalto::deq {
namespace {

constexpr std::size_t TESTED_STEPS = 5;

}  // namespace

bool singular_solution_may_exist(const OdeProblem& problem, const NumericalRun& run) {
  if (!run.has_steps()) return false;
  std::vector<CompiledFormula> partials;
  for (const CompiledFormula& right_side : given_right_sides(problem)) {
    for (int column = 1; column <= problem.order; ++column) {
      const auto partial = partial_derivative(right_side, column);
      if (!partial) return false;
      partials.push_back(*partial);
    }
  }
  const auto is_regular = [&partials](const Row& point) {
    set_formula_variables(point);
    // Without right sides there are no partials, so a point counts as regular and the answer is
    // false.
    return std::ranges::all_of(partials, [](const CompiledFormula& partial) {
      return formula_value(partial).has_value();
    });
  };
  // A run of 3 rows has 2 steps to test.
  const std::size_t steps = std::min(TESTED_STEPS, run.rows.size() - 1);
  return !is_regular(run.rows.front()) &&
         std::ranges::all_of(std::span(run.rows).subspan(1, steps), is_regular);
}

}  // namespace orvalto::deq
