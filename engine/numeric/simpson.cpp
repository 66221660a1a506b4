#include "engine/numeric/simpson.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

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

  const Integrands& integrands() const { return f_; }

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
  // The estimates and changes so far, one for each grid from 2 subintervals on.
  std::vector<std::pair<Extended, Extended>> history;
  // Once it diverged and goes on patiently: the divergent result and the patient tolerance.
  std::optional<SimpsonResult> diverged;
  Extended patient_tolerance = 0;
  // The patient run could not go on over the shared samples and starts again on its own.
  bool start_again = false;
};

// The limits of the second chance of a divergent integrand.
SimpsonLimits patient_limits(Extended tolerance) {
  return {.tolerance = tolerance};
}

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

  // Those whose patient run could not go on here run again on their own.
  std::vector<SimpsonResult> started_again(std::vector<SimpsonResult> all, const Integrands& f) {
    for (std::size_t k = 0; k < integrands_.size(); ++k) {
      if (!integrands_[k].start_again) continue;
      const Integrands one = [&f, k, count = integrands_.size()](Extended x,
                                                                 std::span<Extended> values) {
        std::vector<Extended> all_values(count);
        if (!f(x, all_values)) return false;
        values[0] = all_values[k];
        return true;
      };
      const SimpsonLimits limits = patient_limits(integrands_[k].patient_tolerance);
      const SimpsonResult patient = Doubling(one, 1, a_, b_, limits).run({}).front();
      if (patient.converged() || patient.outcome == SimpsonOutcome::BrokenOff) all[k] = patient;
    }
    return all;
  }

 private:
  static void advance(Progress& integrand, Extended odd, Extended h) {
    integrand.previous = integrand.estimate;
    integrand.estimate = (integrand.ends + 2 * integrand.even + 4 * odd) * h / 3;
    integrand.even += odd;
    integrand.history.emplace_back(integrand.estimate,
                                   std::abs(integrand.estimate - integrand.previous));
  }

  // Ends the integrand when it settled, diverged or ran out of subintervals.
  void judge(std::size_t k, int intervals, Extended h) {
    Progress& integrand = integrands_[k];
    const Extended estimate = integrand.estimate;
    const Extended change = std::abs(estimate - integrand.previous);
    if (integrand.diverged) return judge_patiently(integrand, intervals, change);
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
      const SimpsonResult divergent{SimpsonOutcome::Divergent, estimate, change};
      if (limits_.patient_tolerance_per_value > 0) {
        start_patiently(integrand, divergent);
      } else {
        integrand.result = divergent;
      }
    } else if (intervals > limits_.max_intervals) {
      integrand.result = {SimpsonOutcome::NotConverged, estimate, change};
    }
  }

  // Looks back over the grids so far for the first on which a patient run of its own would have
  // ended. Its checks off the grid take samples of their own, so that a point without a value
  // there does not fail the others; where one fails, the patient run starts again on its own.
  void start_patiently(Progress& integrand, const SimpsonResult& divergent) {
    integrand.diverged = divergent;
    integrand.patient_tolerance = std::max(
        limits_.tolerance, limits_.patient_tolerance_per_value * std::abs(divergent.value));
    const SimpsonLimits patient = patient_limits(integrand.patient_tolerance);
    const std::size_t k = static_cast<std::size_t>(&integrand - integrands_.data());
    int intervals = 2;
    for (const auto& [estimate, change] : integrand.history) {
      if (intervals > patient.min_intervals && change < patient.tolerance) {
        Extended check = estimate;
        if (intervals <= patient.confirmed_up_to) {
          Sampler own(sampler_.integrands(), integrands_.size());
          check = off_grid_estimates(own, a_, (b_ - a_) / intervals, intervals)[k];
          if (own.failure() == SimpsonOutcome::BrokenOff) {
            integrand.result = {SimpsonOutcome::BrokenOff, estimate, change};
            return;
          }
          if (own.failure()) {
            integrand.result = divergent;
            integrand.start_again = true;
            return;
          }
        }
        if (std::abs(check - estimate) < CONFIRMATION_TOLERANCES * patient.tolerance) {
          integrand.result = {SimpsonOutcome::Converged, estimate,
                              std::max(change, std::abs(check - estimate))};
          return;
        }
      }
      intervals *= 2;
    }
  }

  // On the grids beyond that, which no check off the grid reaches.
  static void judge_patiently(Progress& integrand, int intervals, Extended change) {
    const SimpsonLimits patient = patient_limits(integrand.patient_tolerance);
    if (change < patient.tolerance) {
      integrand.result = {SimpsonOutcome::Converged, integrand.estimate, change};
    } else if (intervals > patient.max_intervals) {
      integrand.result = integrand.diverged;
    }
  }

  // The estimate off the grid, taken once for all integrands that need it on this grid.
  Extended confirmation(std::size_t k, int intervals, Extended h) {
    if (intervals > limits_.confirmed_up_to) return integrands_[k].estimate;
    if (!checks_) checks_ = off_grid_estimates(sampler_, a_, h, intervals);
    return (*checks_)[k];
  }

  // Every integrand still open ends with the failure, at its last estimate.
  std::vector<SimpsonResult> results(SimpsonOutcome failure) {
    std::vector<SimpsonResult> all;
    for (Progress& integrand : integrands_) {
      if (!integrand.result && integrand.diverged) {
        // Broken off, the patient run would end so too; without a value it has to start again.
        integrand.start_again = failure != SimpsonOutcome::BrokenOff;
        if (integrand.start_again) integrand.result = integrand.diverged;
      }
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
  Doubling doubling(f, count, a, b, limits);
  std::vector<SimpsonResult> results = doubling.run({});
  return doubling.started_again(std::move(results), f);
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
