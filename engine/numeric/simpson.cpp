#include "engine/numeric/simpson.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/screen/keys.h"

namespace orvalto {
namespace {

constexpr int DIVERGENCE_TEST_INTERVALS = 32'000;

// An estimate is confirmed off the grid to within a few tolerances.
constexpr Extended CONFIRMATION_TOLERANCES = 4;

// Adds up values of the integrand and remembers why it had to stop.
class Sampler {
 public:
  explicit Sampler(const Integrand& f) : f_(f) {}

  // The sum of f at `count` points, `step` apart.
  Extended sum(Extended first, Extended step, int count) {
    Extended total = 0;
    for (int i = 0; i < count && !failure_; ++i) {
      const std::optional<Extended> value = f_(first + i * step);
      if (!value || !std::isfinite(*value)) {
        failure_ = SimpsonOutcome::Undefined;
      } else if (escape_pressed()) {
        failure_ = SimpsonOutcome::BrokenOff;
      } else {
        total += *value;
      }
    }
    return total;
  }

  Extended at(Extended x) { return sum(x, 0, 1); }

  std::optional<SimpsonOutcome> failure() const { return failure_; }

 private:
  const Integrand& f_;
  std::optional<SimpsonOutcome> failure_;
};

// The two-point Gauss rule on each pair of subintervals: as accurate as Simpson's rule, and none
// of its points lies on any of the grids.
Extended off_grid_estimate(Sampler& sampler, Extended a, Extended h, int intervals) {
  const Extended offset = h * std::numbers::inv_sqrt3_v<Extended>;
  const Extended left = sampler.sum(a + h - offset, 2 * h, intervals / 2);
  const Extended right = sampler.sum(a + h + offset, 2 * h, intervals / 2);
  return (left + right) * h;
}

}  // namespace

SimpsonResult simpson_with_doubling(const Integrand& f, Extended a, Extended b,
                                    const SimpsonLimits& limits,
                                    const std::function<void(Extended)>& show_estimate) {
  Sampler sampler(f);
  Extended ends = sampler.at(a);
  ends += sampler.at(b);
  Extended even = 0;
  Extended estimate = 0;
  for (int intervals = 2;; intervals *= 2) {
    const Extended h = (b - a) / intervals;
    const Extended odd = sampler.sum(a + h, 2 * h, intervals / 2);
    if (const auto failure = sampler.failure()) return {*failure, estimate};

    const Extended previous = estimate;
    estimate = (ends + 2 * even + 4 * odd) * h / 3;
    even += odd;
    if (show_estimate) show_estimate(estimate);

    const Extended change = std::abs(estimate - previous);
    if (intervals > limits.min_intervals && change < limits.tolerance) {
      const Extended check = intervals > limits.confirmed_up_to
                                 ? estimate
                                 : off_grid_estimate(sampler, a, h, intervals);
      if (const auto failure = sampler.failure()) return {*failure, estimate};
      if (std::abs(check - estimate) < CONFIRMATION_TOLERANCES * limits.tolerance) {
        return {SimpsonOutcome::Converged, estimate, std::max(change, std::abs(check - estimate))};
      }
    }
    if (intervals > DIVERGENCE_TEST_INTERVALS && change > limits.divergent_change) {
      return {SimpsonOutcome::Divergent, estimate, change};
    }
    if (intervals > limits.max_intervals) {
      return {SimpsonOutcome::NotConverged, estimate, change};
    }
  }
}

}  // namespace orvalto
