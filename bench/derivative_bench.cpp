/*
 * Times symbolic differentiation by x alone: the formula is compiled once before the loop.
 */
#include "engine/symbolic/derivative.h"

#include "bench/target.h"

namespace orvalto {
namespace {

void derivative(benchmark::State& state, const char* typed) {
  CompiledFormula formula;
  CompiledFormula derived;
  // A true result means failure. An error reported before the loop keeps the loop from running at
  // all.
  if (compile_formula("XPQ", typed, formula)) state.SkipWithError("does not compile");
  for (auto _ : state) benchmark::DoNotOptimize(differentiate_formula('x', formula, derived));
  // The flag is read after the loop and so tells of the last differentiation.
  if (DerivativeErrorFlag) state.SkipWithError("refused");
  target_milliseconds(state, 2);
}

// Each formula has 60 characters.
BENCHMARK_CAPTURE(derivative, sum, "sin(2*x)*exp(-x/3)+ln(1+x^2)/sqrt(x+4)-arctan(p*x)*x^2.5+x^3");
BENCHMARK_CAPTURE(derivative, quotient,
                  "(x^3-2*x+1)*(x+5)^2*(2*x-3)/((x^2+1)^2*(x-7)*(3*x^2+2*x+11))");
BENCHMARK_CAPTURE(derivative, chain,
                  "sqrt(1+exp(sin(x^2+1)*cos(3*x)))-ln(2+(tan(x/2))^2+abs(x-1))");

}  // namespace
}  // namespace orvalto
