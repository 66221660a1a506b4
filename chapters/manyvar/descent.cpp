#include "chapters/manyvar/descent.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chapters/manyvar/least_squares.h"
#include "chapters/manyvar/objective.h"
#include "engine/numeric/symmetric_eigen.h"
#include "platform/random.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended DAMPINGS[] = {0, 1e-12L, 1e-10L, 1e-8L, 1e-6L, 1e-4L, 1e-2L, 1, 1e2L};
// Of the scaled slopes, whose squares sum to 1 for each coefficient. A damping beyond the largest
// leaves steps so short that rounding hides what they gain.
constexpr Extended FIRST_DAMPING = 1e-3L;
constexpr Extended LEAST_DAMPING = 1e-15L;
constexpr Extended LARGEST_DAMPING = 1e16L;
constexpr Extended FIRST_GROWTH = 2;
constexpr Extended LEAST_SHRINKING = 1 / 3.0L;
// A step may change a coefficient by so many times its size at most. Farther out a model may no
// longer depend on it at all, as exp(-v*x) on v, and no search would come back from there.
constexpr Extended REACH = 10;
constexpr int POLISHING_STEPS = 3;

// A coefficient on a plateau can change by this part and move the residuals by less than this part
// of their size: the data no longer decide it, as when arctan(w/(x-z)) has become a constant.
constexpr Extended PLATEAU_PROBE = 0.1L;
constexpr Extended PLATEAU_FLATNESS = 1e-8L;
// The largest cosine of the angle between the residuals and a slope at a minimum. Rounding the
// coefficients to the digits of a Real6 leaves far less.
constexpr Extended STATIONARY = 1e-3L;
// At a minimum the Gauss-Newton step changes no coefficient by more than this part of it: there
// the reference fits have 1e-7 at most, and the foot of a valley that leads away some 10. The
// margin is left for a coefficient near 0, which the rounding of the others moves.
constexpr Extended LONGEST_FINAL_STEP = 1e-2L;
// Residuals that are this part of the observed values are rounding noise, which points anywhere.
constexpr Extended EXACT_FIT = 1e-9L;

// The curvature is taken from points this part of each coordinate's size away: far enough that
// the rounding of the objective is lost in it, near enough for a second difference to hold.
constexpr Extended CURVATURE_STEP = 1e-4L;
// Of the largest curvature, the least downward one that counts: the rest is rounding noise.
constexpr Extended DOWNWARD_CURVATURE = 1e-9L;
// A step down a saddle first goes so many times the difference step, and is shortened from there.
constexpr Extended SADDLE_STEPS[] = {10, 1, 0.1L, 0.01L};

// Enough halvings to come from the end of the numbers to 1.
constexpr int MAX_HALVINGS = 130;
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

// Sampled around the point at these distances, as parts of the size of each coordinate.
constexpr Extended CREASE_RADII[] = {1e-2L, 1e-4L, 1e-6L, 1e-8L};
constexpr int MIXING_ROUNDS = 200;
// Steps from this part of the radius up.
constexpr int CREASE_SHORTENINGS = 10;

// The edge is looked for from this part of a coordinate's size up to this part, and found to
// this part of the distance.
constexpr Extended NEAREST_EDGE = 1e-9L;
constexpr Extended FARTHEST_EDGE = 0.5L;
constexpr int EDGE_BISECTIONS = 40;
// Halvings of a step that would pass the edge.
constexpr int EDGE_SHORTENINGS = 40;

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

// From the symbolic derivatives of an own model. They still tell the slopes where a difference
// quotient sees none, as far out on a plateau of exp(-v*x).
std::optional<std::vector<Vector>> symbolic_slopes(const ManyVarState& state,
                                                   const SearchPoint& point) {
  if (!state.is_regression() || state.model != Model::Own || !state.partials) return std::nullopt;
  set_variables(state.function.letters, point);
  std::vector<Vector> slopes(point.size());
  for (const DataPoint& data : state.points) {
    FormulaVariables['X'] = data.x;
    const std::optional<Vector> row = values_of(state.partials->compiled);
    if (!row || !std::ranges::all_of(*row, [](Extended d) { return std::isfinite(d); })) {
      return std::nullopt;
    }
    for (std::size_t k = 0; k < point.size(); ++k) slopes[k].push_back((*row)[k]);
  }
  return slopes;
}

// The residuals are taken from the trial where it knows them.
std::optional<Linearised> linearised(const ManyVarState& state, const SearchPoint& point,
                                     const Trial* known = nullptr) {
  std::optional<Vector> differences =
      known && !known->residuals_at.empty() && known->residuals_at == point
          ? std::optional(known->residuals)
          : residuals(state, point);
  if (!differences) return std::nullopt;
  Linearised near{std::move(*differences), {}};
  if (std::optional<std::vector<Vector>> slopes = symbolic_slopes(state, point)) {
    near.slopes = std::move(*slopes);
    return near;
  }
  for (std::size_t k = 0; k < point.size(); ++k) {
    near.slopes.push_back(slopes_by(state, point, near.differences, k));
  }
  return near;
}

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

// Each component is about as large as its coordinate, but not smaller for one near 0.
Vector random_direction(const SearchPoint& point) {
  Vector direction;
  for (const Extended coordinate : point) {
    direction.push_back((random_unit() - 0.5L) * std::max(std::abs(coordinate), 1.0L));
  }
  return direction;
}

bool is_within_reach(const SearchPoint& start, const Vector& step) {
  for (std::size_t k = 0; k < start.size(); ++k) {
    if (start[k] != 0 && std::abs(step[k]) > REACH * std::abs(start[k])) return false;
  }
  return true;
}

// The coefficients that can change by a tenth without moving the residuals.
std::vector<std::size_t> coefficients_on_plateau(const ManyVarState& state,
                                                 const SearchPoint& point) {
  const std::optional<Vector> differences = residuals(state, point);
  std::vector<std::size_t> flat;
  if (!differences) return flat;
  const Extended size = length_of(*differences);
  for (std::size_t k = 0; k < point.size(); ++k) {
    SearchPoint probe = point;
    probe[k] *= 1 + PLATEAU_PROBE;
    std::optional<Vector> shifted = residuals(state, probe);
    if (probe[k] == point[k] || !shifted) continue;
    std::ranges::transform(*shifted, *differences, shifted->begin(), std::minus());
    if (length_of(*shifted) <= PLATEAU_FLATNESS * size) flat.push_back(k);
  }
  return flat;
}

bool is_exact(const ManyVarState& state, const Vector& differences) {
  Vector observed;
  for (const DataPoint& data : state.points) {
    observed.push_back(observed_value(state, data).value_or(0));
  }
  return length_of(differences) <= EXACT_FIT * length_of(observed);
}

// The point of least length in the hull of the vectors (after Frank and Wolfe, with the best
// length of each move).
Vector shortest_mixture(const std::vector<Vector>& vectors) {
  Vector mixture = vectors.front();
  for (int round = 0; round < MIXING_ROUNDS; ++round) {
    const Vector& corner = *std::ranges::min_element(
        vectors, {}, [&mixture](const Vector& vector) { return dot(vector, mixture); });
    Vector towards(mixture.size());
    std::ranges::transform(corner, mixture, towards.begin(), std::minus());
    const Extended square = dot(towards, towards);
    if (square == 0) break;
    const Extended share = std::clamp(-dot(mixture, towards) / square, 0.0L, 1.0L);
    if (share == 0) break;
    for (std::size_t k = 0; k < mixture.size(); ++k) mixture[k] += share * towards[k];
  }
  return mixture;
}

// A coordinate's size, but 1 near 0.
Extended scale_of(Extended coordinate) {
  return std::max(std::abs(coordinate), 1.0L);
}

// Against the shortest mixture of the gradients at the point and around it at this distance, in
// the sizes of the coordinates; empty where that mixture is 0, nothing without any gradient.
std::optional<Vector> direction_along_crease(const ManyVarState& state, const SearchPoint& start,
                                             Extended radius) {
  std::vector<Vector> gradients;
  for (std::size_t i = 0; i <= 2 * start.size() + 1; ++i) {
    const SearchPoint near = i == 0 ? start : moved(start, random_direction(start), 2 * radius);
    std::optional<Vector> gradient = objective_gradient(state, near);
    if (!gradient) continue;
    for (std::size_t k = 0; k < start.size(); ++k) (*gradient)[k] *= scale_of(start[k]);
    gradients.push_back(std::move(*gradient));
  }
  if (gradients.empty()) return std::nullopt;
  const Vector mixture = shortest_mixture(gradients);
  const Extended size = length_of(mixture);
  if (size == 0) return Vector();
  Vector direction(start.size());
  for (std::size_t k = 0; k < start.size(); ++k) {
    direction[k] = -mixture[k] / size * scale_of(start[k]);
  }
  return direction;
}

bool has_value(const ManyVarState& state, const SearchPoint& point) {
  return std::ranges::all_of(point, fits_real6) && objective_value(state, point).has_value();
}

// How far the model keeps its values from the point on along the coordinate in that sense;
// nothing when it keeps them as far as is looked.
std::optional<Extended> distance_to_edge(const ManyVarState& state, const SearchPoint& point,
                                         std::size_t k, Extended sense) {
  const Extended scale = std::max(std::abs(Extended(point[k])), 1.0L);
  SearchPoint probe = point;
  const auto passes = [&](Extended distance) {
    probe[k] = point[k] + sense * distance;
    return !has_value(state, probe);
  };
  Extended far = NEAREST_EDGE * scale;
  while (!passes(far)) {
    far *= 2;
    if (far > FARTHEST_EDGE * scale) return std::nullopt;
  }
  Extended near = far / 2;
  for (int i = 0; i < EDGE_BISECTIONS; ++i) {
    const Extended middle = (near + far) / 2;
    (passes(middle) ? far : near) = middle;
  }
  return far;
}

// The normal of the plane through the nearest points of the edge on the coordinate axes.
std::optional<Vector> normal_of_edge(const ManyVarState& state, const SearchPoint& point) {
  Vector normal(point.size());
  bool found = false;
  for (std::size_t k = 0; k < point.size(); ++k) {
    for (const Extended sense : {1.0L, -1.0L}) {
      if (const std::optional<Extended> distance = distance_to_edge(state, point, k, sense)) {
        normal[k] += sense / *distance;
        found = true;
      }
    }
  }
  return found && length_of(normal) > 0 ? std::optional(normal) : std::nullopt;
}

// The rounded point one `step` away along coordinate k, and the step that rounding left.
struct Offset {
  SearchPoint point;
  Extended length = 0;
};
Offset offset(SearchPoint point, std::size_t k, Extended step) {
  const Extended before = point[k];
  point[k] = before + step;
  return {point, point[k] - before};
}

// The second derivatives of the objective, by differences over rounded steps on either side.
std::optional<RealMatrix> curvature(const ManyVarState& state, const SearchPoint& point) {
  const std::size_t size = point.size();
  const auto value = [&state](const SearchPoint& at) { return objective_value(state, at); };
  const Value centre = value(point);
  if (!centre) return std::nullopt;
  std::vector<Offset> up;
  std::vector<Offset> down;
  for (std::size_t k = 0; k < size; ++k) {
    const Extended step = CURVATURE_STEP * scale_of(point[k]);
    up.push_back(offset(point, k, step));
    down.push_back(offset(point, k, -step));
    if (up[k].length <= 0 || down[k].length >= 0) return std::nullopt;
  }
  RealMatrix second(size, size);
  for (std::size_t i = 0; i < size; ++i) {
    const Value above = value(up[i].point);
    const Value below = value(down[i].point);
    if (!above || !below) return std::nullopt;
    const Extended hu = up[i].length;
    const Extended hd = -down[i].length;
    second(i, i) =
        2 * (*above / (hu * (hu + hd)) - *centre / (hu * hd) + *below / (hd * (hu + hd)));
    for (std::size_t j = 0; j < i; ++j) {
      Extended sum = 0;
      for (const auto& [first, sign_i] : {std::pair(&up[i], 1), std::pair(&down[i], -1)}) {
        for (const auto& [second_step, sign_j] : {std::pair(&up[j], 1), std::pair(&down[j], -1)}) {
          SearchPoint corner = first->point;
          corner[j] = second_step->point[j];
          const Value at_corner = value(corner);
          if (!at_corner) return std::nullopt;
          sum += sign_i * sign_j * *at_corner;
        }
      }
      const Extended across = (up[i].length - down[i].length) * (up[j].length - down[j].length);
      second(i, j) = second(j, i) = sum / across;
    }
  }
  return second;
}

}  // namespace

SearchPoint moved(SearchPoint point, const Vector& direction, Extended length) {
  for (std::size_t k = 0; k < point.size(); ++k) point[k] += length * direction[k];
  return point;
}

bool take_if_better(const ManyVarState& state, Trial& best, SearchPoint point,
                    Extended least_gain) {
  if (point == best.point || !std::ranges::all_of(point, fits_real6)) return false;
  const Extended bound = best.value - least_gain * std::abs(best.value);
  Vector differences;
  const Value value = objective_value_below(state, point, bound, &differences);
  if (!value || *value >= bound) return false;
  SearchPoint at = state.is_regression() ? point : SearchPoint();
  best = {std::move(point), *value, std::move(differences), std::move(at)};
  return true;
}

ValleySteps::ValleySteps(const ManyVarState& state) : state_(state) {
  start_afresh();
}

void ValleySteps::start_afresh() {
  damping_ = FIRST_DAMPING;
  growth_ = FIRST_GROWTH;
}

bool ValleySteps::step(Trial& fit) {
  if (fit.value == 0 || state_.problem == Problem::Function) {
    return false;
  }
  if (state_.measure == Measure::Deviance) return step_by_deviance(fit);
  const std::optional<Linearised> near = linearised(state_, fit.point);
  return near && step_by_absolute_differences(state_, fit, *near);
}

// The damping follows how well the linear model foretold the gain (after Nielsen): it grows
// ever faster while steps fail, and shrinks by up to a third after one that the model foretold.
bool ValleySteps::step_by_deviance(Trial& fit) {
  std::optional<Linearised> near = linearised(state_, fit.point, &fit);
  if (!near) return false;
  const NormalEquations equations(std::move(near->slopes));
  const Extended before = dot(near->differences, near->differences);
  const SearchPoint start = fit.point;
  for (; damping_ <= LARGEST_DAMPING; damping_ *= growth_, growth_ *= 2) {
    const std::optional<Vector> step = equations.solve(near->differences, damping_);
    if (!step || !is_within_reach(start, *step)) continue;
    const Extended old_value = fit.value;
    // Near the minimum the deviance hardly changes while the coefficients still do: a step that
    // lowers it at all is taken, but only a real gain counts as one.
    if (!take_if_better(state_, fit, moved(start, *step, -1), 0)) continue;
    const Vector left = equations.remainder(near->differences, *step);
    const Extended foretold = before - dot(left, left);
    const Extended agreement = foretold > 0 ? (old_value - fit.value) / foretold : 0;
    const Extended shrinking = 1 - std::pow(2 * agreement - 1, 3);
    damping_ = std::max(damping_ * std::max(LEAST_SHRINKING, shrinking), LEAST_DAMPING);
    growth_ = FIRST_GROWTH;
    if (old_value - fit.value > LEAST_GAIN * old_value) return true;
    break;
  }
  polish(fit);
  start_afresh();
  return false;
}

// The damping is still there at the end, and would leave the last digits of the coefficients.
void ValleySteps::polish(Trial& fit) const {
  for (int i = 0; i < POLISHING_STEPS; ++i) {
    std::optional<Linearised> near = linearised(state_, fit.point, &fit);
    if (!near) return;
    const std::optional<Vector> step =
        NormalEquations(std::move(near->slopes)).solve(near->differences);
    if (!step || !take_if_better(state_, fit, moved(fit.point, *step, -1), 0)) return;
  }
}

bool bring_back_from_plateau(const ManyVarState& state, Trial& fit) {
  if (state.problem != Problem::Regression) return false;
  for (const std::size_t k : coefficients_on_plateau(state, fit.point)) {
    for (const Extended factor : {0.5L, 2.0L}) {
      SearchPoint probe = fit.point;
      for (int i = 0; i < MAX_HALVINGS && probe[k] != 0 && fits_real6(probe[k] * factor); ++i) {
        probe[k] *= factor;
        if (take_if_better(state, fit, probe, LEAST_GAIN)) return true;
      }
    }
  }
  return false;
}

bool is_stationary(const ManyVarState& state, const SearchPoint& point) {
  std::optional<Linearised> near = linearised(state, point);
  if (!near) return false;
  if (is_exact(state, near->differences)) return true;
  const Extended size = length_of(near->differences);
  const bool square = std::ranges::all_of(near->slopes, [&](const Vector& slope) {
    const Extended length = length_of(slope);
    return std::abs(dot(slope, near->differences)) <= STATIONARY * length * size && length > 0;
  });
  if (!square || !coefficients_on_plateau(state, point).empty()) return false;
  // Slopes that depend on each other, as those of two equal rates, leave the minimum undecided.
  const NormalEquations equations(std::move(near->slopes));
  if (!equations.are_independent()) return false;
  // Where the deviance still falls along a valley out to the end of the numbers, as where a
  // Gaussian far off the points grows while it moves away, the residuals may stand square to
  // the slopes as well; but the Gauss-Newton step from there leads far off.
  const std::optional<Vector> step = equations.solve(near->differences);
  if (!step) return false;
  for (std::size_t k = 0; k < point.size(); ++k) {
    if (std::abs((*step)[k]) > LONGEST_FINAL_STEP * std::abs(Extended(point[k]))) return false;
  }
  return true;
}

bool is_exact_fit(const ManyVarState& state, const SearchPoint& point) {
  const std::optional<Vector> differences = residuals(state, point);
  return differences && is_exact(state, *differences);
}

bool descend(const ManyVarState& state, Trial& fit, int max_steps) {
  ValleySteps valley(state);
  int steps = 0;
  while (steps < max_steps && valley.step(fit)) ++steps;
  return steps > 0;
}

bool step_along_edge(const ManyVarState& state, Trial& fit) {
  if (!state.is_regression() || state.measure != Measure::Deviance) return false;
  const std::optional<Vector> normal = normal_of_edge(state, fit.point);
  std::optional<Linearised> near = linearised(state, fit.point);
  if (!normal || !near) return false;
  // The slopes for the steps square to the normal: each column is taken along the projection of
  // its coordinate onto the edge.
  const std::size_t size = fit.point.size();
  const Extended square = dot(*normal, *normal);
  const auto projected = [&](const Vector& vector) {
    const Extended across = dot(vector, *normal) / square;
    Vector along(size);
    for (std::size_t k = 0; k < size; ++k) along[k] = vector[k] - across * (*normal)[k];
    return along;
  };
  std::vector<Vector> columns(size, Vector(near->differences.size()));
  for (std::size_t j = 0; j < size; ++j) {
    Vector unit(size);
    unit[j] = 1;
    const Vector along = projected(unit);
    for (std::size_t k = 0; k < size; ++k) {
      for (std::size_t i = 0; i < columns[j].size(); ++i) {
        columns[j][i] += near->slopes[k][i] * along[k];
      }
    }
  }
  const NormalEquations equations(std::move(columns));
  const SearchPoint start = fit.point;
  for (Extended damping = FIRST_DAMPING; damping <= LARGEST_DAMPING; damping *= 4) {
    const std::optional<Vector> factors = equations.solve(near->differences, damping);
    if (!factors) continue;
    const Vector step = projected(*factors);
    Extended length = -1;
    for (int i = 0; i < EDGE_SHORTENINGS && !has_value(state, moved(start, step, length)); ++i) {
      length /= 2;
    }
    if (take_if_better(state, fit, moved(start, step, length), LEAST_GAIN)) return true;
  }
  return false;
}

bool step_along_crease(const ManyVarState& state, Trial& best) {
  if (!state.partials || state.problem != Problem::Function) return false;
  const SearchPoint start = best.point;
  for (const Extended radius : CREASE_RADII) {
    const std::optional<Vector> direction = direction_along_crease(state, start, radius);
    if (!direction) return false;
    if (direction->empty()) continue;
    Extended length = radius;
    for (int i = 0; i < CREASE_SHORTENINGS; ++i, length /= 2) {
      if (take_if_better(state, best, moved(start, *direction, length), 0)) break;
    }
    if (best.point == start) continue;
    while (take_if_better(state, best, moved(start, *direction, 2 * length), 0)) length *= 2;
    return true;
  }
  return false;
}

bool step_off_saddle(const ManyVarState& state, Trial& best) {
  std::optional<RealMatrix> second = curvature(state, best.point);
  if (!second) return false;
  // In the sizes of the coordinates, as the steps are.
  for (int i = 0; i < second->rows(); ++i) {
    for (int j = 0; j < second->columns(); ++j) {
      (*second)(i, j) *= scale_of(best.point[i]) * scale_of(best.point[j]);
    }
  }
  const SymmetricEigen eigen = symmetric_eigen(*std::move(second));
  const Extended largest =
      std::ranges::max(eigen.values, {}, [](Extended v) { return std::abs(v); });
  const SearchPoint start = best.point;
  for (std::size_t k = 0; k < eigen.values.size(); ++k) {
    if (eigen.values[k] >= -DOWNWARD_CURVATURE * std::abs(largest)) continue;
    Vector direction;
    for (std::size_t i = 0; i < start.size(); ++i) {
      direction.push_back(eigen.vectors(i, k) * CURVATURE_STEP * scale_of(start[i]));
    }
    for (const Extended first_length : SADDLE_STEPS) {
      for (const Extended sense : {1.0L, -1.0L}) {
        Extended length = sense * first_length;
        if (!take_if_better(state, best, moved(start, direction, length), 0)) continue;
        while (take_if_better(state, best, moved(start, direction, 2 * length), 0)) length *= 2;
        return true;
      }
    }
  }
  return false;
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
