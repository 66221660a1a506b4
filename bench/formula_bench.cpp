/*
 * Measures the formula evaluator against the same formulas written in C++, and the times for
 * compiling a formula and for formatting a number. The comparison sweeps both versions over the
 * same points and reports a ratio, which depends less on the machine than a time would. The other
 * two report plain times against a limit.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/target.h"
#include "engine/formula/formula.h"
#include "kit/text/number_text.h"

namespace orvalto {
namespace {

constexpr int POINTS = 20'000;

// The time for a sweep of x over -5..5, as a plot makes it. The processor clock is too coarse here.
template <typename Function>
double sweep_time(Function value_at_x) {
  std::vector<Real6> points(POINTS);
  // The points lie 10 / 20000 = 0.0005 apart, from -5 up to 4.9995; they are prepared before the
  // clock starts.
  for (int i = 0; i < POINTS; ++i) points[i] = -5 + i * (10.0 / POINTS);
  const auto start = std::chrono::steady_clock::now();
  for (const Real6 x : points) {
    FormulaVariables['X'] = x;
    // Makes the compiler assume that memory has changed, so the variable is read anew for each
    // point and the work can't be moved out of the loop.
    benchmark::ClobberMemory();
    Extended value = value_at_x();
    benchmark::DoNotOptimize(value);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best sweeps are compared, which other work on the machine has disturbed least.
template <typename Function>
void compare_with_code(benchmark::State& state, const char* source, Function by_hand,
                       double limit) {
  CompiledFormula compiled;
  if (compile_formula("x", source, compiled)) state.SkipWithError("the formula does not compile");
  // Starting from infinity lets the first sweep replace the value without a special case.
  double evaluated = INFINITY;
  double written = INFINITY;
  for ([[maybe_unused]] auto iteration : state) {
    evaluated = std::min(evaluated, sweep_time([&] { return evaluate_formula(compiled); }));
    // The hand-written formula reads x from the same variable, so both sides pay for that access.
    // Both are swept in every iteration, one right after the other.
    written = std::min(written, sweep_time([&] { return by_hand(FormulaVariables['X']); }));
  }
  // Sweeps of 3 ms and 2 ms, for example, give 1.5.
  target_figure(state, evaluated / written, limit, "times the hand-written formula");
}

void evaluate_functions(benchmark::State& state) {
  compare_with_code(
      state, "sin(2*x)*exp(-x/3)", [](Extended x) { return std::sin(2 * x) * std::exp(-x / 3); },
      1.5);
}
BENCHMARK(evaluate_functions);

void evaluate_polynomial(benchmark::State& state) {
  // A few multiplications are all the hand-written side does, so the evaluator's own overhead
  // weighs far more here than beside a sine and an exponential.
  compare_with_code(
      state, "3*x^3-2.5*x^2+x-7", [](Extended x) { return 3 * x * x * x - 2.5L * x * x + x - 7; },
      8);
}
BENCHMARK(evaluate_polynomial);

void compile_thirty_characters(benchmark::State& state) {
  CompiledFormula compiled;
  for ([[maybe_unused]] auto iteration : state) {
    if (compile_formula("xpq", "sin(2*x)*exp(-x/3)+p*x^2.5-1.5", compiled)) {
      state.SkipWithError("the formula does not compile");
    }
  }
  // That is 3 microseconds.
  target_milliseconds(state, 0.003);
}
BENCHMARK(compile_thirty_characters);

void format_a_number(benchmark::State& state, double value) {
  for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(format_number(value));
  target_milliseconds(state, 0.001);
}
BENCHMARK_CAPTURE(format_a_number, plain, -0.123456789);
BENCHMARK_CAPTURE(format_a_number, exponent_form, 1.23456789e-7);

}  // namespace
}  // namespace orvalto
