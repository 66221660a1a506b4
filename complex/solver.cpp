#include "complex/solver.h"

#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>

#include "engine/numeric/pattern_search.h"
#include "platform/random.h"

namespace orvalto::zeta {
namespace {

constexpr Extended SOLUTION_BOUND = 3e-5L;
constexpr Extended RANGE_BOUND = 1e8L;
constexpr Extended DIVERGENCE_BOUND = 1e7L;

// The probes end early once one of them has come below the reference.
constexpr Extended PROBE_REFERENCE = 20000;
constexpr int LEAST_PROBES = 101;
constexpr int MOST_PROBES = 401;
constexpr Extended PROBE_BOX = 500;
constexpr Extended SMALL_BOX = 0.3L;

// Within this step from a zero the measure at least doubles.
constexpr Extended ZERO_DISTANCE = 3e-5L;
constexpr std::array<Complex, 4> DIRECTIONS{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
// The search tells no smaller values apart.
constexpr Extended LEAST_VALUE = 1e-2000L;

Extended solver_measure(Complex z) {
  return std::abs(z.real()) + std::abs(z.imag());
}

std::optional<Complex> value_at(const Calculation& equation, Complex point) {
  if (solver_measure(point) > RANGE_BOUND) return std::nullopt;
  const Outcome<Complex> f = evaluate_complex_formula(equation, point);
  if (!f.ok()) return std::nullopt;
  return f.value;
}

// What the search lowers. The measure itself has creases in which steps along x and y get stuck,
// and near a multiple zero it falls below the range of a Real6 too soon.
Extended height_of(Complex f) {
  return std::log(std::max(modulus(f), LEAST_VALUE));
}

Complex as_complex(const SearchPoint& point) {
  return {point[0], point[1]};
}

Complex random_point(Extended box) {
  const Extended x = (random_unit() - 0.5L) * box;
  return {x, (random_unit() - 0.5L) * box};
}

Extended largest_measure_around(const SolverState& solver) {
  Extended largest = 0;
  for (const Complex direction : DIRECTIONS) {
    const auto f = value_at(solver.equation, solver.point + ZERO_DISTANCE * direction);
    if (f) largest = std::max(largest, solver_measure(*f));
  }
  return largest;
}

}  // namespace

void start_solver_at(SolverState& solver, Complex point) {
  solver.point = point;
  solver.value = value_at(solver.equation, point);
}

void start_solver_at_random(SolverState& solver) {
  seed_random_from_clock();
  Complex kept = random_point(SMALL_BOX);
  Extended best = PROBE_REFERENCE;
  for (int probes = 0; probes < (best < PROBE_REFERENCE ? LEAST_PROBES : MOST_PROBES); ++probes) {
    const Complex probe = random_point(PROBE_BOX);
    const std::optional<Complex> f = value_at(solver.equation, probe);
    if (!f || solver_measure(*f) >= best) continue;
    best = solver_measure(*f);
    kept = probe;
  }
  start_solver_at(solver, kept);
}

void iterate_solver(SolverState& solver, const std::function<bool(int)>& go_on) {
  solver.running = solver.value.has_value();
  if (!solver.value) return;
  const auto height_at = [&solver](const SearchPoint& point) -> std::optional<Extended> {
    const std::optional<Complex> f = value_at(solver.equation, as_complex(point));
    if (!f) return std::nullopt;
    return height_of(*f);
  };
  PatternSearch search(height_at, {solver.point.real(), solver.point.imag()},
                       height_of(*solver.value));
  while (solver.running) {
    solver.running = search.exploratory_moves();
    start_solver_at(solver, as_complex(search.point()));
    if (!go_on(search.iterations()) || !solver.running) return;
    search.pattern_move();
    start_solver_at(solver, as_complex(search.point()));
    solver.running = solver.value && solver_measure(*solver.value) <= DIVERGENCE_BOUND;
  }
}

bool is_solved(const SolverState& solver) {
  if (!solver.value || solver_measure(*solver.value) > SOLUTION_BOUND) return false;
  std::feclearexcept(FE_UNDERFLOW);
  const Extended around = largest_measure_around(solver);
  // F may be 0 in a whole area, unless it has only become too small to be told from 0.
  if (around < LEAST_VALUE && std::fetestexcept(FE_UNDERFLOW) != 0) return false;
  return 2 * solver_measure(*solver.value) <= around;
}

}  // namespace orvalto::zeta
