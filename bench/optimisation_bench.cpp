/*
 * Times the optimisation chapters at their largest sizes: the search for a shortest route, the
 * transport table, the linear program and its picture. Random inputs come from a fixed seed, so
 * the work repeats from run to run. The transport table and the linear program also report their
 * number of cycles, which helps to tell a slower cycle from a longer search.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "bench/target.h"
#include "chapters/linalg/programming/file.h"
#include "chapters/linalg/programming/graph.h"
#include "chapters/linalg/transport/problem.h"
#include "kit/plot/frame.h"
#include "platform/text.h"

namespace orvalto::linalg {
namespace {

// With equal expenses no beginning of a route can be ruled out: all 3,628,800 orders are rated.
void RouteOfElevenStations(benchmark::State& state) {
  Matrix<Real6> expenses(transport::MAX_STATIONS, transport::MAX_STATIONS);
  std::ranges::fill(expenses.entries(), 0.7L);
  for (auto _ : state) benchmark::DoNotOptimize(transport::search_shortest_route(expenses));
  target_milliseconds(state, 200);
}
BENCHMARK(RouteOfElevenStations)->Unit(benchmark::kMillisecond);

void FullTransportTable(benchmark::State& state) {
  std::mt19937 random(1);
  const auto fill = [&](transport::Entries& row) {
    // Writes texts such as 57.3, between 0.0 and 99.9, over the entries that a row already has.
    std::ranges::generate(row, [&] { return concat(random() % 100, '.', random() % 10); });
  };
  transport::TransportProblem problem;
  // The table must have its full size before it is filled, because filling adds no entries.
  grow_problem(problem, transport::MAX_PLACES, transport::MAX_PLACES);
  fill(problem.offers);
  fill(problem.requirements);
  std::ranges::for_each(problem.costs, fill);
  for (auto _ : state) {
    // The typed texts are evaluated again in each iteration, so reading the numbers counts as well
    // as optimising.
    const auto plan = optimise_plan(evaluate_transport_problem(problem).value().table);
    state.counters["cycles"] = plan.value().cycles;
  }
  target_milliseconds(state, 20);
}
BENCHMARK(FullTransportTable)->Unit(benchmark::kMillisecond);

// Every constraint needs an artificial variable.
void FullLinearProgram(benchmark::State& state) {
  std::mt19937 random(1);
  const auto row = [&] {
    std::string text;
    // Each coefficient is an integer from 1 to 20 followed by a space, so none is zero.
    for (int j = 0; j < programming::MAX_VARIABLES; ++j) text += concat(1 + random() % 20, ' ');
    return text;
  };
  programming::LinearProgram program;
  program.objective = row();
  program.maximise = false;
  while (program.constraint_count() < programming::MAX_CONSTRAINTS) {
    // With all variables at zero the left side is 0 and misses the required 100, so the origin is
    // no feasible start.
    program.constraints.push_back({row(), programming::Relation::AtLeast, "100"});
  }
  // The solution is stored in the program itself, which is why the cycles can be read after the
  // loop.
  for (auto _ : state) solve_linear_program(program);
  state.counters["cycles"] = program.solution.cycles;
  target_milliseconds(state, 20);
}
BENCHMARK(FullLinearProgram)->Unit(benchmark::kMillisecond);

// Ten constraints that leave most of the frame feasible, so that each is asked about each dot.
void PictureOfAProgram(benchmark::State& state) {
  std::string file = "1 1 ;1";
  // The pieces follow each other without a separator: after two rounds the text reads "1 1 ;11 3 1
  // ;212 3 2 ;21".
  for (int k = 1; k <= programming::MAX_CONSTRAINTS; ++k) file += concat(k, " 3 ", k, " ;21");
  programming::LinearProgram program = programming::decode_program(file).value();
  // Solved once before the loop, so the figure covers only the drawing.
  solve_linear_program(program);
  PlotWindow.set_x({-1, 100});
  PlotWindow.set_y({-1, 100});
  open_plot_screen();
  for (auto _ : state) {
    draw_plot_frame();
    draw_program(program);
  }
  target_milliseconds(state, 50);
}
BENCHMARK(PictureOfAProgram)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvalto::linalg
