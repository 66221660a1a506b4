// Where samples lead that still move: the extrapolations of the limit engine.
#include "chapters/onevar/real/limits/engine.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

// Where three values lead if their differences shrink by a constant factor.
Value geometric_limit(Extended nearest, Extended middle, Extended farthest) {
  const Extended near_step = middle - nearest;
  const Extended ratio = (farthest - middle) / near_step;
  if (!(ratio > 1.001L)) return std::nullopt;
  return nearest - near_step / (ratio - 1);
}

// Richardson's table: a row for each sample, the distances growing by the same factor from row
// to row, and in column m the estimates that cancel the first m powers of the distance.
using RichardsonTable = std::vector<std::vector<Extended>>;

void add_richardson_column(RichardsonTable& table, int m, Extended factor) {
  const Extended gain = std::pow(factor, m) - 1;
  for (std::size_t j = 0; j + m < table.size(); ++j) {
    table[j].push_back(table[j][m - 1] + (table[j][m - 1] - table[j + 1][m - 1]) / gain);
  }
}

// Richardson's extrapolation from the values at distances that grow by `factor`, the nearest
// first: the first estimate that two others agree with, to within `tolerance(estimate)`, both
// from different samples and one column short of it.
template <typename Tolerance>
Value richardson_estimate(std::span<const Extended> values, Extended factor, Tolerance tolerance) {
  RichardsonTable table(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) table[j].push_back(values[j]);
  for (int m = 1; m < static_cast<int>(values.size()); ++m) {
    add_richardson_column(table, m, factor);
    if (m < 2) continue;
    const Extended best = table[0][m];
    const Extended allowed = tolerance(best);
    if (abs(best - table[0][m - 1]) <= allowed && abs(best - table[1][m - 1]) <= allowed) {
      return best;
    }
  }
  return std::nullopt;
}

// Richardson's extrapolation, for values that follow a series in 1/x, as those of a rational
// function do: from f at x, x/q, x/q^2, ... each column cancels one more power of 1/x.
Value richardson_limit(const RealFunction& f, Extended farthest) {
  constexpr Extended Q = 1.5L;
  constexpr int POINTS = 7;
  std::array<Extended, POINTS> values{};
  for (int j = 0; j < POINTS; ++j) {
    const Value value = f(farthest / std::pow(Q, j));
    if (!value) return std::nullopt;
    values[j] = *value;
  }
  return richardson_estimate(values, Q, limit_tolerance);
}

// Aitken's extrapolation, for values that approach their limit by steps that shrink by a constant
// factor, as those of a power of x do.
Value aitken_limit(std::span<const FarSample> window) {
  constexpr std::size_t ESTIMATES = 3;
  std::vector<Extended> estimates;
  for (std::size_t i = window.size() - ESTIMATES; i < window.size(); ++i) {
    const Extended step = window[i].value - window[i - 1].value;
    const Extended before = window[i - 1].value - window[i - 2].value;
    estimates.push_back(window[i].value - step * step / (step - before));
  }
  const auto [low, high] = std::ranges::minmax(estimates);
  return high - low <= limit_tolerance(estimates.back()) ? Value(estimates.back()) : Value();
}

}  // namespace

// A function that changes only a little at w may still be far from its limit, as x^0.1 is near 0.
// Such a value is extrapolated, and dropped unless that gives the same from one step further back.
Value settled_value(const Approach& approach, Extended w) {
  constexpr Extended NEGLIGIBLE_CHANGE = 2e-4L;
  constexpr Extended NEGLIGIBLE_DISAGREEMENT = 5e-4L;
  constexpr Extended AGREEMENT = 0.01L;
  const Value f0 = approach.at(w);
  const Value f1 = approach.before(w, 1);
  const Value f2 = approach.before(w, 2);
  const Value f3 = approach.before(w, 3);
  if (!f0) return std::nullopt;
  const Extended scale = rest_scale(*f0);
  if (!f1 || !f2 || !f3 || abs(*f1 - *f0) < NEGLIGIBLE_CHANGE * scale) {
    return stays_near(approach, w, *f0) ? f0 : Value();
  }

  const Value limit = geometric_limit(*f0, *f1, *f2);
  const Value check = geometric_limit(*f1, *f2, *f3);
  if (!limit || !check) return std::nullopt;
  const Extended allowed = std::max(AGREEMENT * abs(*limit - *f0), NEGLIGIBLE_DISAGREEMENT * scale);
  if (!(abs(*limit - *check) < allowed)) return std::nullopt;
  // A logarithm looks like a small power over a few steps, but its estimates drift step by step:
  // 1+1/ln(abs(x-1)) near 1 leads to 0.973, 0.9724, 0.9718, ... on its way to 1. Three steps
  // further back a power still gives the same.
  const Value f4 = approach.before(w, 4);
  const Value f5 = approach.before(w, 5);
  const Value far_check = f4 && f5 ? geometric_limit(*f3, *f4, *f5) : Value();
  return far_check && abs(*limit - *far_check) < allowed ? limit : Value();
}

// Where the evaluator gives values only some way off the point, as for (exp(100*x)-1-100*x)/x^2,
// which its guard against 0/0 leaves undefined nearer than 7E-4, those values are still far from
// the limit. Where f is a power series in the distance, Richardson's extrapolation from the
// distances w, qw, q^2 w, ... cancels one power after the other. The limit is taken only where two
// estimates from different samples, one a column further, agree to far below what is shown.
Value series_limit(const Approach& approach, Extended w) {
  constexpr Extended Q = 1.25L;
  constexpr int POINTS = 8;
  constexpr Extended AGREEMENT = 1e-6L;
  constexpr Extended RELATIVE_AGREEMENT = 1e-10L;
  std::array<Extended, POINTS> values{};
  for (int j = 0; j < POINTS; ++j) {
    const Value value = approach.at(w * std::pow(Q, j));
    if (!value) return std::nullopt;
    values[j] = *value;
  }
  return richardson_estimate(
      values, Q, [](Extended best) { return AGREEMENT + RELATIVE_AGREEMENT * abs(best); });
}

std::vector<Extended> richardson_diagonal(std::span<const Extended> values, Extended factor) {
  RichardsonTable table(values.size());
  for (std::size_t j = 0; j < values.size(); ++j) table[j].push_back(values[j]);
  for (int m = 1; m < static_cast<int>(values.size()); ++m) add_richardson_column(table, m, factor);
  return table.empty() ? std::vector<Extended>() : table[0];
}

// The differences between neighbours, the outermost last.
std::vector<Extended> steps_of(std::span<const FarSample> samples) {
  std::vector<Extended> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    steps.push_back(samples[i].value - samples[i - 1].value);
  }
  return steps;
}

// Whether the values move one way in ever smaller steps; `ratio` is then the largest quotient of
// two neighbouring steps.
bool approaches_monotonically(std::span<const Extended> steps, Extended& ratio) {
  ratio = 0;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (!(steps[i] * steps[i - 1] > 0)) return false;
    ratio = std::max(ratio, steps[i] / steps[i - 1]);
  }
  return ratio < 1;
}

// What is left to come beyond the last sample if the steps shrink no slower than by `ratio`.
Extended remaining_rise(Extended last_step, Extended ratio) {
  constexpr Extended SAFETY = 2;
  return SAFETY * abs(last_step) * ratio / (1 - ratio);
}

// What steps of one sign still add beyond the last if they go on shrinking no slower than they
// have; infinity where they do not shrink.
Extended rise_to_come(std::span<const Extended> steps) {
  Extended ratio = 0;
  for (std::size_t k = 1; k < steps.size(); ++k) ratio = std::max(ratio, steps[k] / steps[k - 1]);
  return ratio < 1 ? remaining_rise(steps.back(), ratio)
                   : std::numeric_limits<Extended>::infinity();
}

// A limit beyond the samples, by a rule that fits the way they approach it. The samples must be
// smooth and end in shrinking steps, and the limit must lie within what they allow: next to the
// last of them, or, where they move one way, within the rest that such steps can add.
Value extrapolated_value(const RealFunction& f, std::span<const FarSample> window) {
  const std::vector<Extended> steps = steps_of(window);
  if (abs(steps.back()) >= abs(steps[steps.size() - 2])) return std::nullopt;
  Extended ratio = 0;
  const bool monotonic = approaches_monotonically(steps, ratio);
  // Values that move one way in steps that do not shrink have not come to rest, however near the
  // last of them a limit lies: 1E-6*ln(x) creeps on for ever.
  const bool one_way =
      std::ranges::all_of(steps, [&](Extended step) { return step * steps.back() > 0; });
  if (one_way && !monotonic) return std::nullopt;
  const Extended last = window.back().value;
  const auto supported = [&](Value limit) {
    if (!limit) return false;
    const Extended tolerance = limit_tolerance(*limit);
    if (abs(*limit - last) <= tolerance) return true;
    const Extended rise = (*limit - last) * formula_sign(steps.back());
    return monotonic && rise >= -tolerance &&
           rise <= remaining_rise(steps.back(), ratio) + tolerance;
  };
  // Values that are rough beyond the tolerance cannot lead to a limit within it.
  const Extended roughness = std::ranges::max(window, {}, &FarSample::roughness).roughness;
  if (roughness > limit_tolerance(last)) return std::nullopt;
  // A series in 1/x shrinks its steps by 2^(-2/3) or faster from sample to sample; one that
  // approaches as slowly as π/2-arctan(x^0.01) follows no such series.
  constexpr Extended SERIES_PACE = 0.75L;
  if (!monotonic || ratio <= SERIES_PACE) {
    if (const Value limit = richardson_limit(f, window.back().at); supported(limit)) return limit;
  }
  if (!monotonic) return std::nullopt;
  if (const Value limit = aitken_limit(window); supported(limit)) return limit;
  return std::nullopt;
}

}  // namespace orvalto::real::limit_engine
