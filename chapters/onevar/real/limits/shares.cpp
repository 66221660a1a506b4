// The shares of the terms of sums far out: a term that may still take over beyond the samples.
#include "chapters/onevar/real/limits/engine.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

// The shares of the sums in f at the points, and the points; nothing where f passes its sums in
// different numbers. Points where f has no value are left out, or, where `at_every_point`, leave
// nothing.
struct SumsAlong {
  std::vector<FarSumShares> seen;
  std::vector<Extended> at;
};

std::optional<SumsAlong> sums_along(const RealFunction& f, std::span<const Extended> points,
                                    bool at_every_point) {
  SumsAlong sums;
  for (const Extended x : points) {
    far_value(f, x);
    const FarFailure why = FarEvaluationFailure;
    const bool evaluated =
        why == FarFailure::None || (!at_every_point && why == FarFailure::Overflow);
    if (!evaluated && at_every_point) return std::nullopt;
    if (!evaluated) continue;
    sums.seen.push_back(FarEvaluationSums);
    sums.at.push_back(abs(x));
  }
  if (sums.seen.empty()) return std::nullopt;
  const std::size_t count = sums.seen.back().count;
  const auto same = [count](const FarSumShares& s) { return s.count == count; };
  if (!std::ranges::all_of(sums.seen, same)) return std::nullopt;
  return sums;
}

// Whether, in some sum of two terms of opposite signs, the smaller term gains on the larger one
// out to the farthest of the points: it may overtake it beyond them. e^x*(1E6-0.1*sqrt(x))
// overflows as e^x does, long before its bracket turns near 1E14; x^8-30*x^7 leaves its smaller
// term ever further behind.
bool smaller_term_gains(const RealFunction& f, std::span<const Extended> points) {
  constexpr Extended ROUNDING_OF_SHARE = 1e-9L;
  const std::optional<SumsAlong> sums = sums_along(f, points, false);
  if (!sums || sums->seen.size() < 2) return false;
  const std::vector<FarSumShares>& seen = sums->seen;
  // Gaining at every step, not only now and then as a wave does, and at a pace that does not fade:
  // x/sqrt(x^2+10*x) closes in on 1, and never overtakes.
  const auto gains = [&](std::size_t sum) {
    FadingWatch share;
    for (std::size_t k = 1; k < seen.size(); ++k) {
      const Extended before = seen[k - 1].shares[sum];
      const Extended now = seen[k].shares[sum];
      if (!seen[k].opposite[sum] || !seen[k - 1].opposite[sum]) return false;
      if (!(now > 0 && before < now * (1 - ROUNDING_OF_SHARE))) return false;
      share.add(std::log(now / before), std::log(sums->at[k] / sums->at[k - 1]));
    }
    return !share.faded();
  };
  for (std::size_t sum = 0; sum < std::min(seen.back().count, WATCHED_SUMS); ++sum) {
    if (gains(sum)) return true;
  }
  return false;
}

}  // namespace

// Infinity, unless a smaller term of a sum gains on a larger one over the last samples and the
// points beyond them where f overflows.
Value unless_overtaken(const RealFunction& f, std::span<const FarSample> window, Value limit,
                       bool reaches_farthest, Side end) {
  if (!limit) return limit;
  std::vector<Extended> points;
  for (const FarSample& sample : window) points.push_back(sample.at);
  if (!reaches_farthest)
    std::ranges::copy(onward_points(window.back(), end), back_inserter(points));
  return smaller_term_gains(f, points) ? Value() : limit;
}

// Whether a term of a sum, too small yet to be seen in the values, gains on the other term at every
// sample at a pace that does not slacken enough for it to stay unseen: 0.01*exp(-1000/x^0.01) is
// below e^-800 wherever sqrt(x^2+1E-4*x)-x keeps its digits, and it takes the limit to 0.01005
// only beyond x = e^690.
bool unseen_term_grows(const RealFunction& f, std::span<const FarSample> window) {
  constexpr Extended UNSEEN_SHARE = 1e-6L;
  std::vector<Extended> points;
  for (const FarSample& sample : window) points.push_back(sample.at);
  const std::optional<SumsAlong> sums = sums_along(f, points, true);
  if (!sums) return false;
  const std::vector<FarSumShares>& seen = sums->seen;
  for (std::size_t sum = 0; sum < std::min(seen.back().count, WATCHED_SUMS); ++sum) {
    const Extended last = seen.back().shares[sum];
    if (!(last > 0 && last < UNSEEN_SHARE)) continue;
    // The growth of the share's logarithm from sample to sample.
    std::vector<Extended> growth;
    for (std::size_t k = 1; k < seen.size(); ++k) {
      const Extended before = seen[k - 1].shares[sum];
      const Extended now = seen[k].shares[sum];
      if (!(before > 0 && now > before)) break;
      growth.push_back(std::log(now / before));
    }
    if (growth.size() + 1 < seen.size()) continue;
    if (std::log(last) + rise_to_come(growth) > std::log(UNSEEN_SHARE)) return true;
  }
  return false;
}

// Whether an exponential that gives 0 below the far range at each of the samples climbs towards
// it at a pace that brings it back: exp(-1E6/x^0.1) is 0 out to x = 1E45 and more, and comes to 1;
// x^2*exp(-x) falls on, and exp(-20000*x/(x+1)) stays at e^-20000.
bool hidden_exponential_returns(const RealFunction& f, std::span<const FarSample> window) {
  std::vector<Extended> arguments;
  for (const FarSample& sample : window) {
    far_value(f, sample.at);
    // Back within the far range after a 0.
    if (FarUnderflowArgument == 0 && !arguments.empty()) return true;
    if (FarUnderflowArgument != 0) arguments.push_back(FarUnderflowArgument);
  }
  if (arguments.size() < 3) return false;
  std::vector<Extended> steps;
  for (std::size_t k = 1; k < arguments.size(); ++k) {
    steps.push_back(arguments[k] - arguments[k - 1]);
    if (!(steps.back() > 0)) return false;
  }
  return arguments.back() + rise_to_come(steps) > -FAR_EXPONENT_LIMIT;
}

}  // namespace orvalto::real::limit_engine
