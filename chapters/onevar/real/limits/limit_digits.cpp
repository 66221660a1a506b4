// How many digits of a large limit hold: the samples that lead to it, and the bounds on their
// rounding errors, tell how far the limit may lie from where they point.
#include "chapters/onevar/real/limits/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

constexpr Extended NO_BOUND = std::numeric_limits<Extended>::infinity();
// Steps that shrink at least by this factor towards the limit lead somewhere. Slower ones may
// still go on for long: over a few steps a logarithm, as in 7E8+100/ln(abs(x)) near 0, shrinks
// its steps as steadily as a small power of the distance does, by 0.8 or 0.9 each, and the rests
// that those ratios promise are far too small.
constexpr Extended SLOWEST_SHRINKING = 0.5L;
// A step is one, and not rounding noise, when it is so many times the noise.
constexpr Extended CLEAR_OF_NOISE = 4;

struct Sequence {
  std::vector<Extended> values;
  // The bound on the error of each value; infinity where there is none.
  std::vector<Extended> errors;
};

// Three steps from the k-th value outward, and the largest noise among the four values.
struct Steps {
  Extended signed_steps[3];
  Extended sizes[3];
  Extended noise = 0;
  // The largest ratio of a nearer step to the farther one, the noise counted against it.
  Extended ratio = NO_BOUND;

  Steps(const Sequence& sequence, std::size_t k) {
    for (std::size_t j = k; j <= k + 3; ++j) noise = std::max(noise, sequence.errors[j]);
    for (int i = 0; i < 3; ++i) {
      signed_steps[i] = sequence.values[k + i] - sequence.values[k + i + 1];
      sizes[i] = abs(signed_steps[i]);
    }
    if (sizes[1] > 0 && sizes[2] > 0) {
      ratio = std::max((sizes[0] + 2 * noise) / sizes[1], sizes[1] / sizes[2]);
    }
  }
  bool finite() const { return std::isfinite(noise + sizes[0] + sizes[1] + sizes[2]); }
  bool resting() const {
    return std::ranges::all_of(sizes, [&](Extended size) { return size <= 2 * noise; });
  }
  // All three steps stand clear of the noise, keep their sign and shrink steadily towards the
  // limit: a geometric series, whose rest the nearer ratio tells and the farther one confirms.
  bool geometric() const {
    return std::ranges::all_of(sizes,
                               [&](Extended size) { return size > CLEAR_OF_NOISE * noise; }) &&
           signed_steps[0] * signed_steps[1] > 0 && signed_steps[1] * signed_steps[2] > 0 &&
           ratio < SLOWEST_SHRINKING;
  }
  Extended rest(Extended r) const { return signed_steps[0] * r / (1 - r); }
  Extended nearer_ratio() const { return signed_steps[0] / signed_steps[1]; }
  Extended farther_ratio() const { return signed_steps[1] / signed_steps[2]; }
  // How far noise in the values can move the sum of the rest.
  Extended noise_gain() const { return 3 * noise / ((1 - ratio) * (1 - ratio)); }
};

// The bound that one sequence of values gives: from a value where they rest within their
// noise, or from where the rest of a geometric series of steps leads, with the disagreement of
// its two ratios as its doubt.
Extended sequence_bound(const Sequence& sequence, Extended limit) {
  Extended best = NO_BOUND;
  for (std::size_t k = 0; k + 3 < sequence.values.size(); ++k) {
    const Steps steps(sequence, k);
    if (!steps.finite()) continue;
    const Extended value = sequence.values[k];
    if (steps.resting()) {
      best = std::min(best, abs(limit - value) + 3 * steps.noise);
    } else if (steps.geometric()) {
      const Extended estimate = value + steps.rest(steps.nearer_ratio());
      const Extended doubt =
          abs(steps.rest(steps.nearer_ratio()) - steps.rest(steps.farther_ratio())) +
          steps.noise_gain();
      best = std::min(best, abs(limit - estimate) + doubt);
    }
  }
  return best;
}

// Where each value leads by the geometric rest of its steps: a sequence that closes in on the
// limit faster, as Aitken's does.
Sequence rests_added(const Sequence& sequence) {
  Sequence next;
  for (std::size_t k = 0; k + 3 < sequence.values.size(); ++k) {
    const Steps steps(sequence, k);
    const bool usable = steps.finite() && steps.geometric();
    next.values.push_back(usable ? sequence.values[k] + steps.rest(steps.nearer_ratio()) : 0);
    next.errors.push_back(usable ? steps.noise_gain() : NO_BOUND);
  }
  return next;
}

}  // namespace

Extended limit_error(std::span<const Extended> values, std::span<const Extended> errors,
                     Extended limit) {
  constexpr int LEVELS = 3;
  Sequence sequence{{values.begin(), values.end()}, {errors.begin(), errors.end()}};
  Extended best = NO_BOUND;
  for (int level = 0; level < LEVELS; ++level) {
    best = std::min(best, sequence_bound(sequence, limit));
    sequence = rests_added(sequence);
  }
  return best;
}

Value held_limit_digits(Extended limit, Extended error) {
  // From here on format_number shows an exponent, which leaves out the digits that do not hold.
  constexpr Extended EXPONENT_FORM = 2e9L;
  // Shown limits are kept as Real6, and format_number shows five decimals of them: where half a
  // Real6 step reaches the fifth, only whole numbers, which a Real6 holds exactly, show no more
  // than they hold.
  constexpr Extended FIFTH_DECIMAL = 5e-6L;
  if (!std::isfinite(error)) return std::nullopt;
  if (abs(limit) < EXPONENT_FORM && real6_step(limit) / 2 >= FIFTH_DECIMAL) {
    error = std::max<Extended>(error, 0.5L);
  }
  if (abs(limit) < EXPONENT_FORM && error > 0 && std::ceil(std::log10(2 * error)) > 0) {
    return std::nullopt;
  }
  return held_digits(limit, error);
}

}  // namespace orvalto::real::limit_engine
