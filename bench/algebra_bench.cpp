/*
 * Times the way from typed text to the finished report, with the evaluation inside the loop and
 * the opening of the output before it. The three matrix cases wrap the same integers in different
 * formulas, so they share a size and differ in how hard their entries are to read and solve. The
 * quadric goes through the same benchmark body with its own ten coefficients.
 */
#include <benchmark/benchmark.h>

#include "bench/target.h"
#include "chapters/linalg/algebra/report.h"
#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/print_file.h"

namespace orvalto::linalg::algebra {
namespace {

// The entries are these whole numbers in the given formula.
ProblemText largest_matrix(std::string_view before, std::string_view after) {
  ProblemText text{ProblemKind::Matrix, std::vector<std::string>(MAX_SIZE)};
  for (int k = 0; k < MAX_SIZE * MAX_SIZE; ++k) {
    // For k = 10 the number is (1000 + 1) % 19 - 9 = 4, and the remainder keeps each number within
    // -9..9. Dividing k by MAX_SIZE fills the rows one after the other.
    append_entry(text.rows[k / MAX_SIZE], concat(before, (k * k * k + k / 7) % 19 - 9, after));
  }
  return text;
}

// From the typed rows to the last line on the screen.
void AlgebraReport(benchmark::State& state, const ProblemText& text) {
  PrintFile.open(PrintTarget::Screen, Paging::No);
  for (auto _ : state) {
    const LinearAlgebraProblem problem{text, evaluate_linear_algebra_problem(text)};
    if (std::holds_alternative<Failure>(problem.results)) state.SkipWithError("no results");
    list_report(problem);
  }
  target_milliseconds(state, 50);
}
BENCHMARK_CAPTURE(AlgebraReport, integers, largest_matrix("", ""))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AlgebraReport, nearly_singular_decimals, largest_matrix("1E-3*(", ")+1E-12"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AlgebraReport, formulas, largest_matrix("exp(", "/3)"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(AlgebraReport, quadric,
                  ProblemText{ProblemKind::Quadric, split_row("1 2 -3 0.4 1/3 6 7 8 9 -1")})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::linalg::algebra
