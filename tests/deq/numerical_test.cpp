/*
 * Checks the numerical solver without its screens, against closed forms and the exact solver. A
 * problem is built from typed texts, computed prepares and runs it, and the rows, the way the run
 * ended and the Taylor polynomial are then read from the returned state. Besides accuracy the
 * tests fix what happens at poles, with a full table, for missing values and for boundary values
 * that no solution meets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "deq/exact/solution_text.h"
#include "deq/numerical/singularity.h"
#include "kit/text/term_text.h"
#include "platform/number_conversion.h"
#include "platform/text.h"
#include "tests/deq/typed_problem.h"

namespace orvalto::deq {
namespace {

using Function = std::function<Extended(Extended)>;

// The state is taken by value, so one problem can be run again with other settings. When preparing
// fails nothing is computed, and the state comes back as preparing left it.
OdeState computed(OdeState state, const StepSettings& steps = {}) {
  state.steps = steps;
  if (prepare_numerical_run(state)) compute_run(state);
  return state;
}

StepSettings constant_steps(int count) {
  return {StepMode::Constant, count, 0};
}

// Turns a text back into the number the solver will read. A closed form must use this rounded
// number; with the unrounded one the rounding of the text would count as an error of the run.
Extended value_of_decimal(const std::string& text) {
  return parse_real(text).value();
}

// Compares only the first unknown. Without rows the result is 0, so a test should also check that
// the run is complete.
Extended greatest_error(const OdeState& state, const Function& solution) {
  Extended error = 0;
  for (const Row& row : state.numerical.run.rows) {
    error = std::max(error, std::abs(row.y[0] - solution(row.x)));
  }
  return error;
}

// The values are Xanf, Xend, Yanf and Yend.
OdeState boundary_problem(const std::string& right_side, const Texts& values) {
  // The four values make this an equation of second order, as in the initial-value cases. The last
  // one is then also stored as yend, which the search for the starting slope has to hit.
  OdeState state = typed_equation(right_side, values);
  state.problem.type = ProblemType::BoundaryValue;
  state.values.yend = values.back();
  return state;
}

TEST(OdeRun, FollowsClosedFormsAndEndsOnXend) {
  // The cases include runs to the left, an equation of fifth order and a system in which z only
  // rides along. For exp the fifth derivative is 1+1-1+1-1= 1 times the function, and for ln(x)
  // the second is -(1/x)^2.
  const std::vector<std::pair<OdeState, Function>> cases{
      {typed_equation("y", {"0", "1", "1"}), expl},
      {typed_equation("y", {"0", "-3", "1"}), expl},
      {typed_equation("-y", {"0", "20", "0", "1"}), sinl},
      {typed_equation("1+y^2", {"0", "-1.4", "0"}), tanl},
      {typed_equation("-y1^2", {"1", "7", "0", "1"}), logl},
      {typed_equation("y4+y3-y2+y1-y", {"0", "2", "1", "1", "1", "1", "1"}), expl},
      {typed_system({"u", "0*z", "y"}, {"0", "-2", "1", "5", "0"}), coshl},
  };
  for (const auto& [problem, solution] : cases) {
    for (const StepSettings& steps : {StepSettings(), constant_steps(997)}) {
      const OdeState state = computed(problem, steps);
      const NumericalRun& run = state.numerical.run;
      SCOPED_TRACE(problem.problem.edit_text);
      ASSERT_TRUE(run.is_complete());
      // n steps need n+1 rows, as the start is a row too.
      EXPECT_GT(std::ssize(run.rows), steps.count);
      // Equality is meant: the last row has to lie on xend itself and not on a sum of steps that
      // comes close to it.
      EXPECT_EQ(run.rows.back().x, state.numerical.set_up->xend);
      EXPECT_LT(greatest_error(state, solution), 2e-5);
    }
  }
}

TEST(OdeRun, AnErrorBoundAboveTheStepDoesNotEndItEarly) {
  const OdeState state =
      computed(typed_equation("y", {"0", "1", "1"}), {StepMode::Controlled, 1000, 0.02});
  EXPECT_EQ(state.numerical.run.rows.size(), 1001);
  EXPECT_EQ(state.numerical.run.rows.back().x, 1);
}

// Problems whose solution is known in closed form, with a typed total error from 1e-7 to 1e-3: at
// xend the sum of the errors of y (and y') must stay below it, or the run must say it could not.
TEST(OdeRun, KeepsTheTypedTotalError) {
  // The fixed seed gives the same sequence of random numbers in each run, so a failure can be
  // repeated.
  std::mt19937 random(30);
  const auto uniform = [&random](Extended low, Extended high) {
    return std::uniform_real_distribution<Extended>(low, high)(random);
  };
  const auto decimal = [](Extended value) { return formula_number(value, 4); };
  int runs = 0;
  int not_kept = 0;
  for (int i = 0; i < 120; ++i) {
    // Each number is rounded to its typed form before the next one or the solution is computed
    // from it.
    const Extended x0 = value_of_decimal(decimal(uniform(-1, 1)));
    const Extended x1 = value_of_decimal(decimal(x0 + uniform(1, 3)));
    const Extended c = value_of_decimal(decimal(uniform(-2, 2)));
    const Extended d = value_of_decimal(decimal(uniform(-2, 2)));
    const Extended a = value_of_decimal(decimal(uniform(-3, 5)));
    const Extended w = value_of_decimal(decimal(uniform(1, 8)));
    const Extended t = x1 - x0;
    OdeState state;
    // The exact values at xend.
    std::vector<Extended> exact;
    switch (i % 3) {
      case 0:  // y' = a*y
        state = typed_equation(concat(decimal(a), "*y"), {decimal(x0), decimal(x1), decimal(c)});
        exact = {c * std::exp(a * t)};
        break;
      case 1: {  // a growing or fading oscillation exp(b*t)*(c*cos(w*t) + e*sin(w*t))
        // y'' = 2*b*y' - (b^2 + w^2)*y with the coefficients as typed.
        const Extended twice_b = value_of_decimal(decimal(a / 2));
        const Extended q = value_of_decimal(decimal(a * a / 16 + w * w));
        state = typed_equation(concat(decimal(twice_b), "*y1-", decimal(q), "*y"),
                               {decimal(x0), decimal(x1), decimal(c), decimal(d)});
        const Extended b = twice_b / 2;
        // The frequency is taken from the rounded coefficients and not from w, since they are what
        // the solver gets. e follows from y'(x0)= b*c+omega*e= d.
        const Extended omega = std::sqrt(q - b * b);
        const Extended e = (d - b * c) / omega;
        const Extended cosine = std::cos(omega * t);
        const Extended sine = std::sin(omega * t);
        exact = {std::exp(b * t) * (c * cosine + e * sine),
                 std::exp(b * t) * ((b * c + omega * e) * cosine + (b * e - omega * c) * sine)};
        break;
      }
      default: {  // y' = -y + sin(w*x)
        const auto particular = [w](Extended x) {
          return (std::sin(w * x) - w * std::cos(w * x)) / (1 + w * w);
        };
        state = typed_equation(concat("-y+sin(", decimal(w), "*x)"),
                               {decimal(x0), decimal(x1), decimal(c)});
        // The difference from the particular solution obeys y'= -y, so it fades with exp(-t) over
        // the interval.
        exact = {(c - particular(x0)) * std::exp(-t) + particular(x1)};
      }
    }
    // The exponent is drawn evenly, so small bounds come as often as large ones.
    const Extended tolerance = std::pow(10.0L, -uniform(3, 7));
    const OdeState run_state = computed(state, {StepMode::Controlled, 30, tolerance});
    const NumericalRun& run = run_state.numerical.run;
    SCOPED_TRACE(testing::Message() << state.problem.edit_text << " from " << decimal(x0) << " to "
                                    << decimal(x1) << " within " << static_cast<double>(tolerance));
    ASSERT_TRUE(run.is_complete());
    ++runs;
    // A run that says it missed the bound is not measured, only counted; the limit below keeps
    // this from becoming the easy way out.
    if (!run.error_kept) {
      ++not_kept;
      continue;
    }
    Extended error = 0;
    for (std::size_t k = 0; k < exact.size(); ++k)
      error += std::abs(run.rows.back().y[k] - exact[k]);
    EXPECT_LE(error, tolerance);
  }
  RecordProperty("runs", runs);
  RecordProperty("error not kept", not_kept);
  // Of 120 runs at most 11 may give up.
  EXPECT_LT(not_kept, runs / 10);
}

TEST(OdeRun, ConstantStepsAreOfFourthOrder) {
  const auto error_with = [](int count) {
    return greatest_error(
        computed(typed_equation("-2*x*y", {"0", "2", "1"}), constant_steps(count)),
        [](Extended x) { return std::exp(-x * x); });
  };
  // With fourth order, half the step divides the error by 2^4= 16, whose logarithm to base 2 is 4.
  EXPECT_NEAR(std::log2(error_with(40) / error_with(80)), 4, 0.15);
}

TEST(OdeRun, KeepsItsRowsUpToAPole) {
  // The solutions are 1/(1-x), with its pole at 1, and ln(-x), with its pole at 0. The rows
  // computed before the pole must survive the break.
  for (const auto& [problem, pole] : {std::pair(typed_equation("y^2", {"0", "2", "1"}), 1),
                                      std::pair(typed_equation("1/x", {"-1", "1", "0"}), 0)}) {
    const NumericalRun run = computed(problem).numerical.run;
    EXPECT_EQ(run.end, RunEnd::Broken);
    EXPECT_NEAR(run.rows.back().x, pole, 1e-3);
  }
  const NumericalRun overflow =
      computed(typed_equation("y^2", {"0", "2", "1"}), constant_steps(100)).numerical.run;
  EXPECT_EQ(overflow.end, RunEnd::Broken);
  // Steps of 0.02 reach x= 1 with row 51. Constant steps do not notice the pole and go on until a
  // value no longer fits, and that value must not enter the table.
  EXPECT_GT(overflow.rows.size(), 50);
  EXPECT_TRUE(fits_real6(overflow.rows.back().y[0]));
}

TEST(OdeRun, StopsWhenTheTableIsFull) {
  // The solution is sin(1000*x), about 1590 full waves up to 10. The table holds 3611-4= 3607
  // rows, hardly more than two for a wave.
  const NumericalRun run =
      computed(typed_equation("-1E6*y", {"0", "10", "0", "1000"})).numerical.run;
  EXPECT_EQ(run.end, RunEnd::Broken);
  EXPECT_EQ(run.rows.size(), 65000 / 18 - 4);
}

TEST(OdeRun, NeedsValuesAndAnInterval) {
  // In turn: an end that equals the start once 2/2 is computed, a starting value without a result,
  // and an end without one.
  for (const Texts& values : {Texts{"1", "2/2", "0"}, {"0", "1", "ln(0)"}, {"0", "1/0", "0"}}) {
    OdeState state = typed_equation("y", values);
    EXPECT_FALSE(prepare_numerical_run(state));
  }
}

TEST(OdeRun, AgreesWithTheExactSolutionOfALinearProblem) {
  for (OdeState state :
       {typed_linear(ProblemType::LinearEquation, {{"2", "-1", "1/2", "x*sin(x)"}}),
        typed_linear(ProblemType::LinearSystem, {{"1", "-2", "x"}, {"3", "-1", "exp(x)"}})}) {
    // The second value, elsewhere Xend, stays empty; the end -PI goes to prepare_comparison_run.
    // The run leads from 1 to the left.
    state = with_values(state, {"1", "", "1", "-2", "3"});
    compute_general_solution(state);
    state.exact.conditions = Conditions::Initial;
    // The constants need the general solution and the kind of conditions, so both come first. They
    // are then put into the solution as shown, which is what the rows are compared with.
    ASSERT_TRUE(constants_found(compute_constants(state)));
    ASSERT_TRUE(prepare_comparison_run(state, -PI));
    compute_run(state);
    const SummandSum y =
        insert_constants(as_shown(*state.exact.solution), state.exact.constants)[0];
    EXPECT_TRUE(state.numerical.run.is_complete());
    EXPECT_LT(greatest_error(state, [&y](Extended x) { return value_at(y, x).value(); }), 1e-4);
  }
}

TEST(OdeShooting, FindsLinearAndNonlinearSolutions) {
  // The second case runs from 2 down to 0. In the last one y= ln(1+50*x) starts with the slope 50,
  // though y only rises to ln(6), about 1.8, so the search must go far from the mean slope.
  const std::vector<std::pair<OdeState, Function>> cases{
      {boundary_problem("-y", {"0", "π/2"_cp, "0", "1"}), sinl},
      {boundary_problem("y", {"2", "0", "exp(2)", "1"}), expl},
      {boundary_problem("1.5*y^2", {"0", "1", "4", "1"}),
       [](Extended x) { return 4 / ((1 + x) * (1 + x)); }},
      {boundary_problem("(32+2*x^3-y*y1)/8", {"1", "3", "17", "43/3"}),
       [](Extended x) { return x * x + 16 / x; }},
      {boundary_problem("-y1^2", {"0", "0.1", "0", "ln(6)"}),
       [](Extended x) { return std::log(1 + 50 * x); }},
  };
  for (const auto& [problem, solution] : cases) {
    for (const StepSettings& steps : {StepSettings(), constant_steps(200)}) {
      const OdeState state = computed(problem, steps);
      EXPECT_TRUE(state.numerical.run.is_complete()) << problem.problem.edit_text;
      EXPECT_LT(greatest_error(state, solution), 1e-5) << problem.problem.edit_text;
    }
  }
}

TEST(OdeShooting, LeavesNoRowsWhereThereIsNoSolution) {
  // The sine is 0 at π and cannot be 1; -4*exp(y) bends too strongly for any curve to join the two
  // zeros; sqrt(1-x) has no value beyond 1. Rows of a failed trial must not be left as a result.
  for (const OdeState& problem : {boundary_problem("-y", {"0", "π"_cp, "0", "1"}),
                                  boundary_problem("-4*exp(y)", {"0", "1", "0", "0"}),
                                  boundary_problem("sqrt(1-x)", {"0", "2", "0", "1"})}) {
    for (const StepSettings& steps : {StepSettings(), {StepMode::Constant, 50, 0.01}}) {
      EXPECT_FALSE(computed(problem, steps).has_run()) << problem.problem.edit_text;
    }
  }
}

TEST(OdeTaylor, IsTheSeriesOfTheSolution) {
  struct Case {
    std::string right_side;
    Texts values;
    int degree;
    std::string text;
  };
  // The degree can exceed the last power printed: for sin(x) the term x^4 is zero. The starting
  // value appears as typed, 2/2. For x*y at 1 the derivatives are 1, 2 and 4, and 4/6 gives 2/3.
  // sqrt(x) has no derivative at 0, so that series ends at degree 1.
  const std::vector<Case> cases{
      {"-y", {"0", "1", "0", "1"}, 4, "x-1/6*x^3"},
      {"-y1^2", {"1", "2", "0", "1"}, 4, "(x-1)-1/2*(x-1)^2+1/3*(x-1)^3-1/4*(x-1)^4"},
      {"y^2", {"-2", "0", "2/2"}, 3, "2/2+(x+2)+(x+2)^2+(x+2)^3"},
      {"x*y", {"1", "2", "1"}, 3, "1+(x-1)+(x-1)^2+2/3*(x-1)^3"},
      {"0", {"0", "1", "0"}, 3, "0"},
      {"1+sqrt(x)", {"0", "1", "3"}, 1, "3+x"},
  };
  for (const Case& c : cases) {
    const auto taylor = computed(typed_equation(c.right_side, c.values)).numerical.taylor;
    ASSERT_TRUE(taylor) << c.right_side;
    EXPECT_EQ(taylor->degree(), c.degree);
    EXPECT_EQ(taylor_text(*taylor, c.values[2]), c.text);
  }
}

TEST(OdeSingularity, IsSuspectedOnlyWhereTheRunLeavesAnIrregularStart) {
  const auto suspected = [](const OdeState& problem) {
    return singular_solution_may_exist(problem.problem, computed(problem).numerical.run);
  };
  // What counts is a slope in y or z that is infinite at the start, as with sqrt(y) at y= 0. From
  // y= 1 the root is smooth, and sqrt(x) does not depend on y, so neither is suspected.
  EXPECT_TRUE(suspected(typed_equation("x+sqrt(y)", {"0", "1", "0"})));
  EXPECT_TRUE(suspected(typed_system({"sqrt(z)", "1"}, {"0", "1", "1", "0"})));
  EXPECT_FALSE(suspected(typed_equation("x+sqrt(y)", {"0", "1", "1"})));
  EXPECT_FALSE(suspected(typed_equation("sqrt(x)", {"0", "1", "0"})));
}

}  // namespace
}  // namespace orvalto::deq
