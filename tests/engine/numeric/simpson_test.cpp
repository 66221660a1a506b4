#include "engine/numeric/simpson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"

namespace orvalto {
namespace {

TEST(Simpson, ReachesKnownIntegrals) {
  const struct {
    Integrand f;
    Extended a, b, integral;
  } cases[] = {
      {[](Extended x) { return std::exp(x); }, 0, 3, std::exp(3.0L) - 1},
      {[](Extended x) { return x * x; }, 3, 0, -9},
      {[](Extended x) { return std::sqrt(x); }, 0, 1, 2.0L / 3},
      // These vanish on all the first grids.
      {[](Extended x) { return x * std::sin(8 * x); }, -PI, PI, -PI / 4},
      {[](Extended x) { return std::pow(std::sin(64 * x), 2); }, 0, PI, PI / 2},
  };
  for (const auto& c : cases) {
    Extended last_shown = 0;
    const auto result =
        simpson_with_doubling(c.f, c.a, c.b, {}, [&](Extended s) { last_shown = s; });
    EXPECT_TRUE(result.converged());
    EXPECT_NEAR(result.value, c.integral, 1e-4);
    EXPECT_EQ(last_shown, result.value);
  }
}

// Integrands that end at different grids, one of them never: over shared samples each ends as it
// does alone.
TEST(Simpson, SharedSamplesGiveEachIntegrandItsOwnResult) {
  const std::vector<Integrand> alone = {
      [](Extended x) { return std::exp(x); },
      [](Extended x) { return x * std::sin(8 * x); },
      [](Extended x) { return std::sqrt(x); },
      [](Extended x) { return std::sin(1 / (x + 1e-4L)); },
  };
  const Integrands together = [&](Extended x, std::span<Extended> values) {
    for (std::size_t k = 0; k < alone.size(); ++k) values[k] = *alone[k](x);
    return true;
  };
  const SimpsonLimits limits{.max_intervals = 100'000, .confirmed_up_to = 1'000'000};
  const auto shared = simpson_with_doubling(together, alone.size(), 0, 3, limits);
  ASSERT_EQ(shared.size(), alone.size());
  for (std::size_t k = 0; k < alone.size(); ++k) {
    const SimpsonResult own = simpson_with_doubling(alone[k], 0, 3, limits);
    EXPECT_EQ(shared[k].outcome, own.outcome) << k;
    EXPECT_EQ(shared[k].value, own.value) << k;
    EXPECT_EQ(shared[k].change, own.change) << k;
  }
  EXPECT_EQ(shared[3].outcome, SimpsonOutcome::NotConverged);
}

// An integrand that looks divergent is tried once more with the patient limits; over shared
// samples that second chance goes on where the first run stopped and must end as a run of its own.
TEST(Simpson, SharedSamplesGiveADivergentIntegrandItsSecondChance) {
  const std::vector<Integrand> alone = {
      // 0 on every grid up to 16384 subintervals; a second chance settles on it at once.
      [](Extended x) { return 100 * std::pow(std::sin(16384 * PI * x), 2); },
      // Settles on the coarse grids, which miss the peak, and jumps on the fine ones.
      [](Extended x) { return 1 + 1e6L * std::exp(-std::pow((x - 0.3L) / 3e-5L, 2)); },
      // A peak on every grid: jumps until the steps are shorter than its width, then settles.
      [](Extended x) { return 1 + 1e7L * std::exp(-std::pow((x - 0.5L) / 1e-5L, 2)); },
      // Never settles.
      [](Extended x) { return 1 / std::sqrt(x + 1e-12L); },
      [](Extended x) { return std::exp(x); },
  };
  const Integrands together = [&](Extended x, std::span<Extended> values) {
    for (std::size_t k = 0; k < alone.size(); ++k) values[k] = *alone[k](x);
    return true;
  };
  const SimpsonLimits first{
      .divergent_change = 5, .min_intervals = 2048, .confirmed_up_to = 1'050'000};
  SimpsonLimits patiently = first;
  patiently.patient_tolerance_per_value = 1e-10L;
  const auto shared = simpson_with_doubling(together, alone.size(), 0, 1, patiently);
  ASSERT_EQ(shared.size(), alone.size());
  for (std::size_t k = 0; k < alone.size(); ++k) {
    SimpsonResult own = simpson_with_doubling(alone[k], 0, 1, first);
    if (own.outcome == SimpsonOutcome::Divergent) {
      const Extended tolerance = std::max(first.tolerance, 1e-10L * std::abs(own.value));
      const SimpsonResult again = simpson_with_doubling(alone[k], 0, 1, {.tolerance = tolerance});
      if (again.converged()) own = again;
    }
    EXPECT_EQ(shared[k].outcome, own.outcome) << k;
    EXPECT_EQ(shared[k].value, own.value) << k;
    EXPECT_EQ(shared[k].change, own.change) << k;
  }
  EXPECT_NEAR(shared[2].value, 1 + 100 * std::sqrt(PI), 1e-4L);
  EXPECT_EQ(shared[3].outcome, SimpsonOutcome::Divergent);
}

TEST(Simpson, SaysWhyItFailed) {
  const Integrand gap = [](Extended x) { return x == 0.25L ? std::nullopt : std::optional(x); };
  const Integrand pole = [](Extended x) { return 1 / (x * x); };
  EXPECT_EQ(simpson_with_doubling(gap, 0, 1, {}).outcome, SimpsonOutcome::Undefined);
  EXPECT_EQ(simpson_with_doubling(pole, 0, 1, {}).outcome, SimpsonOutcome::Undefined);
  EXPECT_EQ(simpson_with_doubling(pole, 1e-9L, 1, {.divergent_change = 5}).outcome,
            SimpsonOutcome::Divergent);
  EXPECT_EQ(simpson_with_doubling(pole, 1e-9L, 1, {.max_intervals = 100'000}).outcome,
            SimpsonOutcome::NotConverged);
  display().keys.push({RAW_ESCAPE});
  EXPECT_EQ(simpson_with_doubling(pole, 1, 2, {}).outcome, SimpsonOutcome::BrokenOff);
}

}  // namespace
}  // namespace orvalto
