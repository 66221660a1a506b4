#include "chapters/manyvar/double_integral.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvalto::manyvar {
namespace {

constexpr Extended INNER_TOLERANCE = 5e-5L;
constexpr SimpsonLimits EVEN_INNER_GRID{.tolerance = INNER_TOLERANCE, .max_intervals = 100};
constexpr SimpsonLimits CROWDED_INNER_GRID{.tolerance = INNER_TOLERANCE, .max_intervals = 100'000};

constexpr int OUTER_INTERVALS = 200;
constexpr int MAX_OUTER_INTERVALS = 1600;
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

SimpsonResult inner_integral(std::string_view integrand, const Region& region, Extended x) {
  const Value a = value_near(region.y_lower, x);
  const Value b = value_near(region.y_upper, x);
  if (!a || !b) return {SimpsonOutcome::Undefined};
  const Integrand f = [&](Extended y) { return value_near(integrand, x, y); };
  const SimpsonResult result = simpson_with_doubling(f, *a, *b, EVEN_INNER_GRID);
  if (result.outcome != SimpsonOutcome::NotConverged) return result;
  return simpson_with_doubling(crowded(f, *a, *b), 0, 1, CROWDED_INNER_GRID);
}

struct OuterEstimate {
  Extended value = 0;
  Extended from_every_other_point = 0;
  Extended of_magnitudes = 0;

  Extended change() const { return std::abs(value - from_every_other_point); }
  bool settled() const { return change() <= SETTLED * of_magnitudes + NEGLIGIBLE_INTEGRAL; }
  bool acceptable() const { return settled() || change() <= ACCEPTABLE * std::abs(value); }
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

}  // namespace

SimpsonResult double_integral(std::string_view integrand, const Region& region) {
  SimpsonResult inner;
  const Integrand slice = [&](Extended x) {
    inner = inner_integral(integrand, region, x);
    return inner.converged() ? inner.value : Value();
  };
  auto estimate = outer_estimate(slice, region.x_lower, region.x_upper, OUTER_INTERVALS);
  for (int intervals = OUTER_INTERVALS;
       estimate && !estimate->settled() && intervals <= MAX_OUTER_INTERVALS; intervals *= 2) {
    estimate = outer_estimate(crowded(slice, region.x_lower, region.x_upper), 0, 1, intervals);
  }
  if (!estimate) return {inner.outcome};
  if (!estimate->acceptable() || !fits_real6(estimate->value)) return {};
  const bool negligible = std::abs(estimate->value) < NEGLIGIBLE_INTEGRAL;
  return {SimpsonOutcome::Converged, negligible ? 0 : estimate->value};
}

}  // namespace orvalto::manyvar
