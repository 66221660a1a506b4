#include "chapters/manyvar/double_integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace orvalto::manyvar {
namespace {

constexpr Extended INNER_TOLERANCE = 5e-5L;
constexpr int MAX_EVEN_INNER_INTERVALS = 100;
constexpr int MAX_CROWDED_INNER_INTERVALS = 100'000;
// The points are stored as Real6, which leaves this part of a large integral uncertain.
constexpr Extended ROUNDING_SHARE = 1e-11L;
// Where the size of an integrand is looked up, as parts of its interval.
constexpr Extended SIZE_SAMPLES[] = {0.15L, 0.55L, 0.95L};

constexpr int OUTER_INTERVALS = 200;
constexpr int MAX_OUTER_INTERVALS = 1600;
// After so many values of the integrand, as a jump in it takes, an acceptable estimate will do.
constexpr long COSTLY_SAMPLES = 5'000'000;
// How far the estimates from all and from every other point may differ: to need no finer grid, and
// to be a result at all on the finest one.
constexpr Extended SETTLED = 1e-6L;
constexpr Extended ACCEPTABLE = 5e-4L;
constexpr Extended NEGLIGIBLE_INTEGRAL = 1e-8L;

// On the edge of a region rounding may put a point just outside the function's domain. The longer
// nudge leaves the zone in which the evaluator takes sin(y)/y for 0/0.
constexpr Extended NUDGES[] = {1e-8L, 1e-6L};
constexpr std::array<std::pair<int, int>, 8> NEIGHBOURS{
    {{-1, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, -1}, {0, -1}, {1, -1}}};

Value value_near(std::string_view compiled, Extended x, Extended y = 0) {
  FormulaVariables['X'] = x;
  if (const Value value = value_at(compiled, 'Y', y)) return value;
  for (const Extended nudge : NUDGES) {
    for (const auto& [right, up] : NEIGHBOURS) {
      FormulaVariables['X'] = x + right * nudge;
      if (const Value value = value_at(compiled, 'Y', y + up * nudge)) return value;
    }
  }
  return std::nullopt;
}

// The same integral over [0, 1], with the points crowded towards both ends. That makes a smooth
// integrand of one that ends like a root, as it does wherever a region or a solid is round.
Integrand crowded(const Integrand& f, Extended a, Extended b) {
  return [&f, a, b](Extended u) -> Value {
    const Value value = f(a + (b - a) * u * u * (3 - 2 * u));
    return value ? *value * 6 * (b - a) * u * (1 - u) : value;
  };
}

Extended inner_tolerance(const Integrand& f, Extended a, Extended b) {
  Extended tolerance = INNER_TOLERANCE;
  for (const Extended part : SIZE_SAMPLES) {
    const Extended size = std::abs(f(a + part * (b - a)).value_or(0) * (b - a));
    tolerance = std::max(tolerance, ROUNDING_SHARE * size);
  }
  return tolerance;
}

SimpsonResult inner_integral(std::string_view integrand, const Region& region, Extended x,
                             long& samples) {
  const Value a = value_near(region.y_lower, x);
  const Value b = value_near(region.y_upper, x);
  if (!a || !b) return {SimpsonOutcome::Undefined};
  const Integrand f = [&](Extended y) {
    ++samples;
    return value_near(integrand, x, y);
  };
  const Extended tolerance = inner_tolerance(f, *a, *b);
  const SimpsonResult result = simpson_with_doubling(
      f, *a, *b, {.tolerance = tolerance, .max_intervals = MAX_EVEN_INNER_INTERVALS});
  if (result.outcome != SimpsonOutcome::NotConverged) return result;
  return simpson_with_doubling(
      crowded(f, *a, *b), 0, 1,
      {.tolerance = tolerance, .max_intervals = MAX_CROWDED_INNER_INTERVALS});
}

struct OuterEstimate {
  Extended value = 0;
  Extended from_every_other_point = 0;
  Extended of_magnitudes = 0;

  Extended change() const { return std::abs(value - from_every_other_point); }
  bool settled() const { return change() <= SETTLED * of_magnitudes + NEGLIGIBLE_INTEGRAL; }
  bool acceptable() const { return settled() || change() <= ACCEPTABLE * std::abs(value); }
  bool agrees_with(const OuterEstimate& other) const {
    return std::abs(value - other.value) <= ACCEPTABLE * of_magnitudes + NEGLIGIBLE_INTEGRAL;
  }
};

int simpson_weight(int point, int intervals) {
  if (point == 0 || point == intervals) return 1;
  return point % 2 == 1 ? 4 : 2;
}

std::optional<OuterEstimate> outer_estimate(const Integrand& f, Extended a, Extended b,
                                            int intervals) {
  const Extended step = (b - a) / intervals;
  OuterEstimate estimate;
  for (int i = 0; i <= intervals; ++i) {
    const Value value = f(a + i * step);
    if (!value) return std::nullopt;
    const Extended share = *value * step / 3;
    estimate.value += simpson_weight(i, intervals) * share;
    estimate.of_magnitudes += simpson_weight(i, intervals) * std::abs(share);
    if (i % 2 == 0) {
      estimate.from_every_other_point += simpson_weight(i / 2, intervals / 2) * 2 * share;
    }
  }
  return estimate;
}

// The even grid is the more exact one for a smooth integrand, but it cannot see a wave that is in
// step with it. So the crowded grid has to confirm it, and otherwise takes its place.
std::optional<OuterEstimate> outer_integral(const Integrand& f, Extended a, Extended b,
                                            const long& samples) {
  const std::optional<OuterEstimate> even = outer_estimate(f, a, b, OUTER_INTERVALS);
  if (!even) return std::nullopt;
  for (int intervals = OUTER_INTERVALS;; intervals *= 2) {
    const std::optional<OuterEstimate> uneven = outer_estimate(crowded(f, a, b), 0, 1, intervals);
    if (uneven && even->settled() && even->agrees_with(*uneven)) return even;
    if (!uneven || uneven->settled() || intervals == MAX_OUTER_INTERVALS) return uneven;
    if (samples > COSTLY_SAMPLES && uneven->acceptable()) return uneven;
  }
}

}  // namespace

SimpsonResult double_integral(std::string_view integrand, const Region& region) {
  SimpsonResult inner;
  long samples = 0;
  const Integrand slice = [&](Extended x) {
    inner = inner_integral(integrand, region, x, samples);
    return inner.converged() ? inner.value : Value();
  };
  const auto estimate = outer_integral(slice, region.x_lower, region.x_upper, samples);
  if (!estimate) return {inner.outcome};
  if (!estimate->acceptable() || !fits_real6(estimate->value)) return {};
  const bool negligible = std::abs(estimate->value) < NEGLIGIBLE_INTEGRAL;
  return {SimpsonOutcome::Converged, negligible ? 0 : estimate->value};
}

}  // namespace orvalto::manyvar
