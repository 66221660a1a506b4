#include "deq/numerical/integrator.h"

#include <algorithm>
#include <cmath>

#include "kit/screen/keys.h"

namespace orvalto::deq {
namespace {

// A table has as many rows as would fit into so many bytes of a file.
constexpr int TABLE_BYTES = 65'000;
constexpr int SPARE_ROWS = 5;

// As fractions of the interval.
constexpr Extended LEAST_TOLERANCE = 1e-8L;
constexpr Extended GREATEST_TOLERANCE = 1.0L / 50;

constexpr Extended LEAST_HALF_STEP = 1e-12L;
// One step and two half steps differ by 2^4 - 1 times the error of the latter.
constexpr Extended DIFFERENCE_PER_ERROR = 15;
// A step of twice the length has 2^5 times the error.
constexpr Extended ERROR_PER_DOUBLING = 32;
// The last step may be this much longer, so that rounding leaves no sliver of a step behind it.
constexpr Extended LAST_STEP_STRETCH = 1.001L;
// A run whose steps are bounded this much more tightly has about so much less error.
constexpr Extended REFINEMENT = 16;
constexpr int MOST_REFINEMENTS = 4;

int max_controlled_steps(int size) {
  return TABLE_BYTES / (static_cast<int>(REAL6_BYTES) * (size + 1)) - SPARE_ROWS;
}

// The sum of the differences of the components, as the error is meant.
Extended distance(const Row& one, const Row& other, int size) {
  Extended sum = 0;
  for (int i = 0; i < size; ++i) sum += std::abs(one.y[i] - other.y[i]);
  return sum;
}

// For the difference of a step and its two half steps: a fixed one, or one in proportion to the
// length of the step.
struct StepBound {
  Extended fixed = 0;
  Extended per_length = 0;

  Extended at(Extended step) const { return fixed + per_length * std::abs(step); }
};

class Integrator {
 public:
  explicit Integrator(const InitialValueProblem& problem)
      : problem_(problem), size_(problem.system.size) {
    run_.rows.push_back(problem.start);
  }

  NumericalRun run(const StepSettings& settings, StepBound bound = {}) {
    const bool complete = settings.mode == StepMode::Constant
                              ? take_constant_steps(settings.count)
                              : take_controlled_steps(settings, bound);
    if (complete) run_.end = RunEnd::Complete;
    return std::move(run_);
  }

 private:
  bool take_constant_steps(int count) {
    for (int step = 1; step <= count; ++step) {
      const Real6 x = step == count ? problem_.xend
                                    : Real6(problem_.start.x + problem_.length() * step / count);
      const std::optional<Row> row = rk4_step(run_.rows.back(), x);
      if (!row) return false;
      run_.rows.push_back(*row);
    }
    return true;
  }

  bool take_controlled_steps(const StepSettings& settings, StepBound bound) {
    const Extended longest_step = problem_.length() / settings.count;
    Real6 step = longest_step;
    while (run_.rows.back().x != problem_.xend) {
      if (std::ssize(run_.rows) > max_controlled_steps(size_)) return false;
      const std::optional<Extended> difference = take_step_within(bound, step);
      if (!difference) return false;
      const bool may_grow = std::abs(2 * step) < std::abs(longest_step);
      if (may_grow && *difference < bound.at(2 * step) / ERROR_PER_DOUBLING) step *= 2;
    }
    return true;
  }

  // Halves the step until it differs from two half steps by less than its bound, and adds the row
  // that those lead to. Returns the difference.
  std::optional<Extended> take_step_within(StepBound bound, Real6& step) {
    const Row from = run_.rows.back();
    const Extended rest = problem_.xend - from.x;
    const bool is_last = std::abs(rest) < LAST_STEP_STRETCH * std::abs(Extended{step});
    if (is_last) step = rest;
    std::optional<Row> whole = rk4_step(from, is_last ? problem_.xend : Real6(from.x + step));
    for (; whole && std::abs(step / 2) >= LEAST_HALF_STEP; step /= 2) {
      const std::optional<Row> middle = rk4_step(from, (from.x + whole->x) / 2);
      if (!middle) break;
      const std::optional<Row> end = rk4_step(*middle, whole->x);
      if (!end) {
        run_.rows.push_back(*middle);
        break;
      }
      if (const Extended difference = distance(*whole, *end, size_);
          difference < bound.at(whole->x - from.x)) {
        run_.rows.push_back(*end);
        return difference;
      }
      whole = middle;
    }
    return std::nullopt;
  }

  std::optional<Row> rk4_step(const Row& from, Real6 x) {
    if (escape_pressed()) {
      run_.end = RunEnd::Escaped;
      return std::nullopt;
    }
    const Extended h = x - from.x;
    if (h == 0) return std::nullopt;
    const auto& derive = problem_.system.evaluate_right_sides;
    std::array<Components, 4> slopes;
    if (!derive(from, slopes[0]) || !derive(moved(from, h / 2, slopes[0]), slopes[1]) ||
        !derive(moved(from, h / 2, slopes[1]), slopes[2]) ||
        !derive(moved(from, h, slopes[2]), slopes[3])) {
      return std::nullopt;
    }
    Row to{x};
    for (int i = 0; i < size_; ++i) {
      to.y[i] =
          from.y[i] + h * (slopes[0][i] + 2 * slopes[1][i] + 2 * slopes[2][i] + slopes[3][i]) / 6;
      if (!fits_real6(to.y[i])) return std::nullopt;
    }
    return to;
  }

  Row moved(const Row& from, Extended h, const Components& slope) const {
    Row to{from.x + h};
    for (int i = 0; i < size_; ++i) to.y[i] = from.y[i] + h * slope[i];
    return to;
  }

  const InitialValueProblem& problem_;
  int size_;
  NumericalRun run_;
};

// Without a typed error (0 for the highest precision) each step is bounded by the least error.
// With one, runs with ever smaller bounds for the steps follow until two of them agree at xend
// within it; the last one is kept.
NumericalRun controlled_run(const InitialValueProblem& problem, const StepSettings& settings) {
  const Extended length = std::abs(problem.length());
  const Extended total = error_bound(settings, length);
  if (settings.tolerance <= length * LEAST_TOLERANCE) {
    return Integrator(problem).run(settings, {.fixed = DIFFERENCE_PER_ERROR * total});
  }
  StepBound bound{.per_length = DIFFERENCE_PER_ERROR * total / length};
  NumericalRun run = Integrator(problem).run(settings, bound);
  if (!run.is_complete()) return run;
  for (int refinement = 0; refinement < MOST_REFINEMENTS; ++refinement) {
    bound.per_length /= REFINEMENT;
    NumericalRun finer = Integrator(problem).run(settings, bound);
    if (finer.end == RunEnd::Escaped) return finer;
    if (!finer.is_complete()) break;
    const Extended difference = distance(run.rows.back(), finer.rows.back(), problem.system.size);
    run = std::move(finer);
    if (difference <= total) return run;
  }
  run.error_kept = false;
  return run;
}

}  // namespace

Real6 error_bound(const StepSettings& settings, Extended length) {
  return std::clamp<Extended>(settings.tolerance, std::abs(length) * LEAST_TOLERANCE,
                              std::abs(length) * GREATEST_TOLERANCE);
}

int max_constant_steps(int size) {
  return max_controlled_steps(size) - 1;
}

NumericalRun integrate_solution(const InitialValueProblem& problem, const StepSettings& settings) {
  if (settings.mode == StepMode::Controlled) return controlled_run(problem, settings);
  return Integrator(problem).run(settings);
}

}  // namespace orvalto::deq
