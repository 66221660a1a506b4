#include "deq/exact/linear_problem.h"

#include "kit/dialogs/value_input.h"

namespace orvalto::deq {

std::optional<RealMatrix> coefficient_values(const OdeProblem& problem) {
  RealMatrix values(problem.equation_count(), problem.order);
  for (int i = 0; i < values.rows(); ++i) {
    for (int j = 0; j < values.columns(); ++j) {
      const std::optional<Extended> value = evaluate_term(problem.linear[i].coefficients[j]);
      if (!value) return std::nullopt;
      values(i, j) = *value;
    }
  }
  return values;
}

std::vector<CompiledFormula> inhomogeneity_codes(const OdeProblem& problem) {
  std::vector<CompiledFormula> codes(problem.equation_count());
  for (std::size_t i = 0; i < codes.size(); ++i) {
    compile_formula(INHOMOGENEITY_LETTERS, problem.linear[i].inhomogeneity, codes[i]);
  }
  return codes;
}

}  // namespace orvalto::deq
