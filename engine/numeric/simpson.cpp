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

// Adds up the values of the integrands and remembers why it had to stop.
class Sampler {
 public:
  Sampler(const Integrands& f, std::size_t count) : f_(f), values_(count), totals_(count) {}

  // The sums of the integrands at `count` points, `step` apart; valid until the next call.
  const std::vector<Extended>& sum(Extended first, Extended step, int count) {
    std::vector<Extended>& totals = totals_;
    std::ranges::fill(totals, 0);
    for (int i = 0; i < count && !failure_; ++i) {
      if (!f_(first + i * step, values_) ||
          !std::ranges::all_of(values_, [](Extended v) { return std::isfinite(v); })) {
        failure_ = SimpsonOutcome::Undefined;
      } else if (escape_pressed()) {
        failure_ = SimpsonOutcome::BrokenOff;
      } else {
        for (std::size_t k = 0; k < totals.size(); ++k) totals[k] += values_[k];
      }
    }
    return totals;
  }

  const std::vector<Extended>& at(Extended x) { return sum(x, 0, 1); }

  std::optional<SimpsonOutcome> failure() const { return failure_; }

 private:
  const Integrands& f_;
  std::vector<Extended> values_;
  std::vector<Extended> totals_;
  std::optional<SimpsonOutcome> failure_;
};

// The two-point Gauss rule on each pair of subintervals: as accurate as Simpson's rule, and none
// of its points lies on any of the grids.
std::vector<Extended> off_grid_estimates(Sampler& sampler, Extended a, Extended h, int intervals) {
  const Extended offset = h * std::numbers::inv_sqrt3_v<Extended>;
  std::vector<Extended> estimates = sampler.sum(a + h - offset, 2 * h, intervals / 2);
  const std::vector<Extended>& right = sampler.sum(a + h + offset, 2 * h, intervals / 2);
  for (std::size_t k = 0; k < estimates.size(); ++k) estimates[k] = (estimates[k] + right[k]) * h;
  return estimates;
}

// Where one integrand stands in the doubling.
struct Progress {
  Extended ends = 0;
  Extended even = 0;
  Extended estimate = 0;
  Extended previous = 0;
  std::optional<SimpsonResult> result;  // once it has ended
};

// Doubles the subintervals until every integrand has ended.
class Doubling {
 public:
  Doubling(const Integrands& f, std::size_t count, Extended a, Extended b,
           const SimpsonLimits& limits)
      : sampler_(f, count), integrands_(count), a_(a), b_(b), limits_(limits) {
    const std::vector<Extended> at_a = sampler_.at(a);
    const std::vector<Extended>& at_b = sampler_.at(b);
    for (std::size_t k = 0; k < count; ++k) integrands_[k].ends = at_a[k] + at_b[k];
  }

  // The estimates of the first integrand are handed to `show_first`.
  std::vector<SimpsonResult> run(const std::function<void(Extended)>& show_first) {
    for (int intervals = 2;; intervals *= 2) {
      const Extended h = (b_ - a_) / intervals;
      // A copy: the check off the grid takes the sampler's sums.
      const std::vector<Extended> odd = sampler_.sum(a_ + h, 2 * h, intervals / 2);
      if (const auto failure = sampler_.failure()) return results(*failure);
      checks_.reset();
      bool open = false;
      for (std::size_t k = 0; k < integrands_.size(); ++k) {
        if (integrands_[k].result) continue;
        advance(integrands_[k], odd[k], h);
        if (k == 0 && show_first) show_first(integrands_[k].estimate);
        judge(k, intervals, h);
        if (const auto failure = sampler_.failure()) return results(*failure);
        open = open || !integrands_[k].result;
      }
      if (!open) return results(SimpsonOutcome::NotConverged);
    }
  }

 private:
  static void advance(Progress& integrand, Extended odd, Extended h) {
    integrand.previous = integrand.estimate;
    integrand.estimate = (integrand.ends + 2 * integrand.even + 4 * odd) * h / 3;
    integrand.even += odd;
  }

  // Ends the integrand when it settled, diverged or ran out of subintervals.
  void judge(std::size_t k, int intervals, Extended h) {
    Progress& integrand = integrands_[k];
    const Extended estimate = integrand.estimate;
    const Extended change = std::abs(estimate - integrand.previous);
    if (intervals > limits_.min_intervals && change < limits_.tolerance) {
      const Extended check = confirmation(k, intervals, h);
      if (sampler_.failure()) return;
      if (std::abs(check - estimate) < CONFIRMATION_TOLERANCES * limits_.tolerance) {
        integrand.result = {SimpsonOutcome::Converged, estimate,
                            std::max(change, std::abs(check - estimate))};
        return;
      }
    }
    if (intervals > DIVERGENCE_TEST_INTERVALS && change > limits_.divergent_change) {
      integrand.result = {SimpsonOutcome::Divergent, estimate, change};
    } else if (intervals > limits_.max_intervals) {
      integrand.result = {SimpsonOutcome::NotConverged, estimate, change};
    }
  }

  // The estimate off the grid, taken once for all integrands that need it on this grid.
  Extended confirmation(std::size_t k, int intervals, Extended h) {
    if (intervals > limits_.confirmed_up_to) return integrands_[k].estimate;
    if (!checks_) checks_ = off_grid_estimates(sampler_, a_, h, intervals);
    return (*checks_)[k];
  }

  // Every integrand still open ends with the failure, at its last estimate.
  std::vector<SimpsonResult> results(SimpsonOutcome failure) const {
    std::vector<SimpsonResult> all;
    for (const Progress& integrand : integrands_) {
      all.push_back(integrand.result.value_or(SimpsonResult{failure, integrand.estimate}));
    }
    return all;
  }

  Sampler sampler_;
  std::vector<Progress> integrands_;
  std::optional<std::vector<Extended>> checks_;
  Extended a_, b_;
  const SimpsonLimits& limits_;
};

}  // namespace

std::vector<SimpsonResult> simpson_with_doubling(const Integrands& f, std::size_t count, Extended a,
                                                 Extended b, const SimpsonLimits& limits) {
  return Doubling(f, count, a, b, limits).run({});
}

SimpsonResult simpson_with_doubling(const Integrand& f, Extended a, Extended b,
                                    const SimpsonLimits& limits,
                                    const std::function<void(Extended)>& show_estimate) {
  const Integrands one = [&f](Extended x, std::span<Extended> values) {
    const std::optional<Extended> value = f(x);
    if (value) values[0] = *value;
    return value.has_value();
  };
  return Doubling(one, 1, a, b, limits).run(show_estimate).front();
}

}  // namespace orvalto
