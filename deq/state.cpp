/*
 * Turns the typed texts of an OdeState into numbers and keeps the results of numerical and exact
 * solving in that same object. For a run, one of the prepare functions evaluates interval and
 * conditions and stores a set-up, which compute_run then integrates or shoots; without a set-up it
 * does nothing. For an exact solution, compute_general_solution has to come before
 * compute_constants, which fits that solution to the conditions. A new general solution throws
 * away the constants and the run, because they belong to the old one.
 */
#include "deq/state.h"

#include "deq/exact/constants.h"
#include "deq/exact/equation.h"
#include "deq/exact/linear_problem.h"
#include "deq/exact/system.h"
#include "deq/numerical/shooting.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::deq {
namespace {

// The first row with so many of the initial values.
std::optional<Row> start_row(const ValueTexts& values, int count) {
  const std::optional<Extended> x = evaluate_term(values.xanf);
  if (!x) return std::nullopt;
  Row row{*x};
  for (int i = 0; i < count; ++i) {
    const std::optional<Extended> value = evaluate_term(values.initial[i]);
    if (!value) return std::nullopt;
    row.y[i] = *value;
  }
  return row;
}

// Of a boundary-value problem only y at the start is read here; y[1] is left for
// prepare_numerical_run to fill in. An end equal to the start gives nothing, which keeps a zero
// length out of the division there.
std::optional<InitialValueProblem> initial_value_problem(const OdeState& state, Real6 xend) {
  const bool slope_unknown = state.problem.type == ProblemType::BoundaryValue;
  const std::optional<Row> start = start_row(state.values, slope_unknown ? 1 : state.problem.order);
  const std::optional<FirstOrderSystem> system = first_order_system(state.problem);
  if (!start || !system || start->x == xend) return std::nullopt;
  return InitialValueProblem{*system, *start, xend};
}

std::optional<Condition> condition_of(const OdeState& state, int index) {
  const ValueTexts& values = state.values;
  const bool boundary = state.exact.conditions == Conditions::Boundary;
  const auto x = evaluate_term(boundary ? values.points[index].x : values.xanf);
  const auto value = evaluate_term(boundary ? values.points[index].y : values.initial[index]);
  if (!x || !value) return std::nullopt;
  Condition condition{*x, *value};
  // With index 1 this asks for component 1 of a system, but for the first derivative of a single
  // equation. A boundary condition sets neither, since its index only picks the point.
  if (!boundary) (state.problem.is_system() ? condition.component : condition.derivative) = index;
  return condition;
}

// Whether the texts of the conditions use p, q or π.
bool conditions_use_stored_numbers(const OdeState& state) {
  const ValueTexts& values = state.values;
  std::vector<std::string_view> texts{values.xanf};
  for (int i = 0; i < state.problem.order; ++i) {
    texts.insert(texts.end(), {values.initial[i], values.points[i].x, values.points[i].y});
  }
  return std::ranges::any_of(texts, [](std::string_view text) {
    // A text that does not compile counts as using none of them.
    const std::optional<CompiledFormula> code = compiled_text(COEFFICIENT_LETTERS, text);
    return code && uses_stored_numbers(*code);
  });
}

}  // namespace

void drop_results(OdeState& state) {
  state.numerical = {};
  state.exact = {};
}

bool prepare_numerical_run(OdeState& state) {
  NumericalResults& results = state.numerical = {};
  const std::optional<Extended> xend = evaluate_term(state.values.xend);
  std::optional<InitialValueProblem> set_up;
  if (xend) set_up = initial_value_problem(state, *xend);
  if (!set_up) return false;

  if (state.problem.type == ProblemType::BoundaryValue) {
    const std::optional<Extended> yend = evaluate_term(state.values.yend);
    if (!yend) return false;
    results.yend = *yend;
    // The starting slope is that of the straight line between the two boundary points: from y = 1
    // to y = 5 over a length of 2 it is 2.
    set_up->start.y[1] = (results.yend - set_up->start.y[0]) / set_up->length();
  } else if (state.problem.type == ProblemType::InitialValue) {
    results.taylor = taylor_polynomial(state.problem, set_up->start);
  }
  // Stored last, so that a yend without a value leaves no set-up and compute_run has nothing to
  // start from.
  results.set_up = set_up;
  return true;
}

bool prepare_comparison_run(OdeState& state, Real6 xend) {
  state.numerical = {};
  state.numerical.set_up = initial_value_problem(state, xend);
  return state.numerical.set_up.has_value();
}

void compute_run(OdeState& state) {
  NumericalResults& results = state.numerical;
  if (!results.set_up) return;
  if (state.problem.type == ProblemType::BoundaryValue) {
    results.run = solve_boundary_value_problem(*results.set_up, results.yend, state.steps)
                      .value_or(NumericalRun());
  } else {
    results.run = integrate_solution(*results.set_up, state.steps);
  }
}

namespace {

SolveResult general_solution(const OdeProblem& problem, Digits digits) {
  return problem.is_system() ? solve_linear_system_exact(problem, digits)
                             : solve_linear_deq_exact(problem, digits);
}

}  // namespace

SolveResult compute_general_solution(OdeState& state) {
  SolveResult result = general_solution(state.problem, Digits::Usual);
  state.exact.solution = result.solution;
  state.exact.drop_constants();
  state.numerical = {};
  return result;
}

FitResult compute_constants(OdeState& state) {
  // Dropped before anything can fail, so that no early return leaves constants of older conditions
  // behind.
  state.exact.drop_constants();
  std::vector<Condition> conditions;
  for (int i = 0; i < state.problem.order; ++i) {
    const std::optional<Condition> condition = condition_of(state, i);
    if (!condition) return FitResult::ConditionWithoutValue;
    conditions.push_back(*condition);
  }
  const std::optional<ExactSolution>& solution = state.exact.solution;
  const bool stored =
      problem_uses_stored_numbers(state.problem) || conditions_use_stored_numbers(state);
  if (!solution) return FitResult::NotUnique;
  FittedConstants constants = fit_integration_constants(*solution, conditions, stored);
  if (constants.fault == FitFault::NotUnique) return FitResult::NotUnique;
  // Large constants make the rounding of the texts large too.
  bool rewritten = false;
  // Only a fit that left the number domain is tried again. Digits that the present solution
  // already has are skipped, and so is the second round once a fit has succeeded, because the
  // fault is then None. If the more precise fits fail too, the first fault stands and the shown
  // solution is unchanged.
  for (const Digits digits : {Digits::Many, Digits::All}) {
    if (constants.fault != FitFault::NumberDomainLeft || solution->digits >= digits) continue;
    const std::optional<ExactSolution> precise = general_solution(state.problem, digits).solution;
    if (!precise) continue;
    FittedConstants precise_constants = fit_integration_constants(*precise, conditions, stored);
    if (precise_constants.fault == FitFault::None) {
      // The constants fit only the solution they were computed from, so both are replaced
      // together.
      state.exact.solution = precise;
      constants = std::move(precise_constants);
      rewritten = true;
    }
  }
  if (constants.fault != FitFault::None) return FitResult::NumberDomainLeft;
  state.exact.constants = std::move(constants.values);
  state.exact.constant_texts = std::move(constants.texts);
  return rewritten ? FitResult::FoundWithMoreDigits : FitResult::Found;
}

}  // namespace orvalto::deq
