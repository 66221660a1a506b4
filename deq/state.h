// All that the program knows, and the computations that bring it up to date. Nothing here talks to
// the user.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "deq/exact/solution.h"
#include "deq/numerical/integrator.h"
#include "deq/numerical/taylor.h"
#include "deq/problem.h"

namespace orvalto::deq {

struct PointTexts {
  std::string x;
  std::string y;
};

// The interval and the conditions, as typed: expressions in p and q.
struct ValueTexts {
  std::string xanf;
  std::string xend;
  std::array<std::string, MAX_ORDER> initial;
  std::string yend;
  // The boundary values of an equation that is solved exactly.
  std::array<PointTexts, MAX_ORDER> points;
};

struct NumericalResults {
  // Nothing while the values give no problem that could be run.
  std::optional<InitialValueProblem> set_up;
  Real6 yend;
  std::optional<TaylorPolynomial> taylor;
  NumericalRun run;
  bool singularity_tested = false;
};

enum class Conditions : std::uint8_t { None, Initial, Boundary };

struct ExactResults {
  std::optional<ExactSolution> solution;
  Conditions conditions = Conditions::None;
  // Empty until they are found; the texts show them.
  std::vector<Extended> constants;
  std::vector<std::string> constant_texts;

  void drop_constants() {
    constants.clear();
    constant_texts.clear();
  }
};

struct OdeState {
  OdeProblem problem;
  ValueTexts values;
  StepSettings steps;
  // For an exact problem these are the run that it is compared with.
  NumericalResults numerical;
  ExactResults exact;

  bool has_run() const { return numerical.run.has_steps(); }
  bool has_partial_solution() const { return !exact.constants.empty(); }
  bool has_comparison() const { return problem.is_exact() && numerical.set_up.has_value(); }
};

// For a problem that is about to change.
void drop_results(OdeState& state);

// Evaluates the interval and the conditions for the present p and q, and drops the old run. False
// when one of them has no value or the interval is empty.
bool prepare_numerical_run(OdeState& state);

// The same for comparing an exact solution with a run from its initial values to `xend`.
bool prepare_comparison_run(OdeState& state, Real6 xend);

// Integrates, or shoots. A boundary-value problem without a solution leaves no rows.
void compute_run(OdeState& state);

// Finds the general solution for the present p and q; constants and a comparison are dropped.
SolveResult compute_general_solution(OdeState& state);

enum class FitResult : std::uint8_t {
  Found,
  // The general solution had to be written with more digits for its constants to be shown.
  FoundWithMoreDigits,
  NotUnique,
  NumberDomainLeft,
  ConditionWithoutValue,
};

// Fits the constants of the general solution to the conditions that were given. The shown
// general solution with the shown constants meets them, or the number domain is left.
FitResult compute_constants(OdeState& state);

inline bool constants_found(FitResult result) {
  return result == FitResult::Found || result == FitResult::FoundWithMoreDigits;
}

}  // namespace orvalto::deq
