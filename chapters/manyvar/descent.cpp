#include "chapters/manyvar/descent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chapters/manyvar/least_squares.h"
#include "chapters/manyvar/objective.h"
#include "platform/random.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended DAMPINGS[] = {0, 1e-12L, 1e-10L, 1e-8L, 1e-6L, 1e-4L, 1e-2L, 1, 1e2L};
constexpr Extended RELATIVE_DIFFERENCE = 1e-7L;
// Less than this part of the value is rounding noise.
constexpr Extended LEAST_GAIN = 1e-11L;
// As parts of the mean residual: the least that counts for a weight, and that of a point let go.
constexpr Extended TIED_RESIDUAL = 1e-9L;
constexpr Extended LOOSE_RESIDUAL = 1e-3L;

// Too short to leave the valley of a true minimum.
constexpr Extended SIDEWAYS_LENGTHS[] = {1e-2L, 1e-3L, 1e-4L, 1e-5L, 1e-6L};
constexpr int DIRECTIONS_PER_LENGTH = 100;
// A function's value is not summed over many points, so it has less noise.
constexpr Extended LEAST_SIDEWAYS_GAIN = 1e-17L;

// How the residuals change with one unknown; 0 where that cannot be told.
Vector slopes_by(const ManyVarState& state, SearchPoint point, const Vector& differences,
                 std::size_t k) {
  const Extended before = point[k];
  point[k] += RELATIVE_DIFFERENCE * (before == 0 ? 1 : before);
  Vector slopes = residuals(state, point).value_or(differences);
  for (std::size_t i = 0; i < slopes.size(); ++i) {
    slopes[i] = (slopes[i] - differences[i]) / (point[k] - before);
  }
  return slopes;
}

// The problem near one point, as a linear one.
struct Linearised {
  Vector differences;
  std::vector<Vector> slopes;
};

// Tries the step at every damping, and lengthens the best one for as long as that gains.
bool weighted_step(const ManyVarState& state, Trial& fit, Linearised near, const Vector& weights) {
  const auto weigh = [&weights](Vector& vector) {
    std::ranges::transform(vector, weights, vector.begin(), std::multiplies());
  };
  weigh(near.differences);
  std::ranges::for_each(near.slopes, weigh);
  const NormalEquations equations(std::move(near.slopes));

  const SearchPoint start = fit.point;
  const auto gains = [&](const Vector& step, Extended length) {
    return take_if_better(state, fit, moved(start, step, length), LEAST_GAIN);
  };
  std::optional<Vector> best_step;
  for (const Extended damping : DAMPINGS) {
    const std::optional<Vector> step = equations.solve(near.differences, damping);
    if (step && gains(*step, -1)) best_step = step;
  }
  if (!best_step) return false;
  Extended length = -2;
  while (gains(*best_step, length)) length *= 2;
  return true;
}

// A square that is divided by its residual is an absolute difference. That weight ties the curve to
// the points it passes through, so when it no longer moves, each of them is let go in turn.
bool step_by_absolute_differences(const ManyVarState& state, Trial& fit, const Linearised& near) {
  const Extended mean = fit.value / near.differences.size();
  const auto weight = [](Extended residual) { return 1 / std::sqrt(residual); };
  Vector weights;
  for (const Extended difference : near.differences) {
    weights.push_back(weight(std::max(std::abs(difference), TIED_RESIDUAL * mean)));
  }
  if (weighted_step(state, fit, near, weights)) return true;
  for (Extended& tie : weights) {
    const Extended loose = weight(LOOSE_RESIDUAL * mean);
    if (tie <= loose) continue;
    const Extended tight = std::exchange(tie, loose);
    if (weighted_step(state, fit, near, weights)) return true;
    tie = tight;
  }
  return false;
}

bool step_down(const ManyVarState& state, Trial& fit) {
  std::optional<Vector> differences = residuals(state, fit.point);
  if (!differences || fit.value == 0) return false;
  Linearised near{std::move(*differences), {}};
  for (std::size_t k = 0; k < fit.point.size(); ++k) {
    near.slopes.push_back(slopes_by(state, fit.point, near.differences, k));
  }
  if (state.measure == Measure::Deviance) {
    return weighted_step(state, fit, near, Vector(near.differences.size(), 1));
  }
  return step_by_absolute_differences(state, fit, near);
}

// Each component is about as large as its coordinate, but not smaller for one near 0.
Vector random_direction(const SearchPoint& point) {
  Vector direction;
  for (const Extended coordinate : point) {
    direction.push_back((random_unit() - 0.5L) * std::max(std::abs(coordinate), 1.0L));
  }
  return direction;
}

}  // namespace

SearchPoint moved(SearchPoint point, const Vector& direction, Extended length) {
  for (std::size_t k = 0; k < point.size(); ++k) point[k] += length * direction[k];
  return point;
}

bool take_if_better(const ManyVarState& state, Trial& best, SearchPoint point,
                    Extended least_gain) {
  if (point == best.point || !std::ranges::all_of(point, fits_real6)) return false;
  const Value value = objective_value(state, point);
  if (!value || *value >= best.value - least_gain * std::abs(best.value)) return false;
  best = {std::move(point), *value};
  return true;
}

bool descend(const ManyVarState& state, Trial& fit, int max_steps) {
  int steps = 0;
  while (steps < max_steps && step_down(state, fit)) ++steps;
  return steps > 0;
}

bool step_sideways(const ManyVarState& state, Trial& best) {
  // The pattern search keeps a rounded value, which hides the last decimals of the minimum.
  best.value = objective_value(state, best.point).value_or(best.value);
  const Extended before = best.value;
  for (const Extended first_length : SIDEWAYS_LENGTHS) {
    for (int i = 0; i < DIRECTIONS_PER_LENGTH; ++i) {
      const Vector direction = random_direction(best.point);
      Extended length = first_length;
      while (
          best.value > UNBOUNDED_BELOW &&
          take_if_better(state, best, moved(best.point, direction, length), LEAST_SIDEWAYS_GAIN)) {
        length *= 2;
      }
    }
  }
  return best.value < before;
}

}  // namespace orvalto::manyvar
