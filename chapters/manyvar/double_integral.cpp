#include "chapters/manyvar/double_integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "kit/text/number_text.h"

namespace orvalto::manyvar {
namespace {

// Of the size of an inner integrand, times its interval; and the least absolute one. The result
// is shown to the digits that these leave sure.
constexpr Extended INNER_RELATIVE_TOLERANCE = 1e-9L;
constexpr Extended INNER_TOLERANCE = 1e-12L;
// The size of an integrand can be larger than that of its integral.
constexpr Extended INNER_UNCERTAINTY = 10;
constexpr int MAX_EVEN_INNER_INTERVALS = 100;
constexpr int MAX_CROWDED_INNER_INTERVALS = 4096;
constexpr int MAX_LOOSE_INNER_INTERVALS = 100'000;
// Where the tight tolerance cannot be met.
constexpr Extended LOOSE_INNER_TOLERANCE = 5e-5L;
// Where the size of an integrand is looked up, as parts of its interval.
constexpr Extended SIZE_SAMPLES[] = {0.15L, 0.55L, 0.95L};

constexpr int OUTER_INTERVALS = 200;
constexpr int MAX_OUTER_INTERVALS = 6400;
// After so many values of the integrand, as a jump in it takes, an acceptable estimate will do.
constexpr long COSTLY_SAMPLES = 5'000'000;
// How far the estimates from all and from every other point may differ: to need no finer grid, and
// to be a result at all on the finest one.
constexpr Extended SETTLED = 1e-8L;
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

// The same integral over [0, 1], with the points crowded towards both ends so closely (a double
// exponential substitution) that an integrand which ends like a root, as it does wherever a region
// or a solid is round, or grows without bound like 1/sqrt(x), becomes smooth and falls to nothing
// there. The substitution leaves out this part of the interval at either end.
constexpr Extended CROWDING = std::numbers::pi_v<Extended> / 2;
constexpr Extended CROWDED_REACH = 3.4L;

// The part of the interval [a, b] that lies before the point u of [0, 1], and its derivative.
struct Crowded {
  Extended part;
  Extended slope;
};
Crowded crowding(Extended u) {
  const Extended t = CROWDED_REACH * std::abs(2 * u - 1);
  const Extended s = CROWDING * std::sinh(t);
  // 1 - tanh(s) without the loss of digits near 1.
  const Extended rest = 2 / (std::exp(2 * s) + 1);
  const Extended slope =
      CROWDING * std::cosh(t) * 2 * CROWDED_REACH / std::pow(std::cosh(s), 2) / 2;
  return {rest / 2, slope};
}

Integrand crowded(const Integrand& f, Extended a, Extended b) {
  return [&f, a, b](Extended u) -> Value {
    const Crowded near_end = crowding(u);
    const Extended x = u < 0.5L ? a + (b - a) * near_end.part : b - (b - a) * near_end.part;
    const Value value = f(x);
    return value ? *value * near_end.slope * (b - a) : value;
  };
}

// The crowded points leave out the first and the last 4E-21 or so of the interval, and a Real6
// cannot come closer to an end than a 2^-38th of its size. What the integrand has in such a gap is
// judged from two values further in: like a power x^-a of the distance from the end, it holds
// gap^(1-a)/(1-a), which is endless from a = 1 on.
constexpr Extended CROWDED_GAP = 4e-21L;
constexpr Extended REAL6_RESOLUTION = 0x1p-38L;
constexpr Extended TAIL_WAY = 10;
constexpr Extended STEEPEST_TAIL = 0.95L;
constexpr Extended TAIL_SAFETY = 2;
// Of the integral, the most that the ends may hold.
constexpr Extended TAIL_SHARE = 1e-4L;

Extended tail_of(const Integrand& f, Extended a, Extended b) {
  Extended tail = 0;
  if (a == b) return tail;
  for (const auto& [end, inward] : {std::pair(a, b - a), std::pair(b, a - b)}) {
    const Extended gap = std::max(CROWDED_GAP, REAL6_RESOLUTION * std::abs(end / inward));
    const Extended near = std::abs(f(end + TAIL_WAY * gap * inward).value_or(0));
    const Extended further = std::abs(f(end + TAIL_WAY * TAIL_WAY * gap * inward).value_or(0));
    if (near == 0) continue;
    const Extended steepness = further > 0 ? std::log(near / further) / std::log(TAIL_WAY) : 1;
    if (steepness >= STEEPEST_TAIL) return std::numeric_limits<Extended>::infinity();
    const Extended power = std::max(steepness, 0.0L);
    tail += TAIL_SAFETY * near * std::pow(TAIL_WAY, power) * gap * std::abs(inward) / (1 - power);
  }
  return tail;
}

Extended inner_tolerance(const Integrand& f, Extended a, Extended b) {
  Extended tolerance = INNER_TOLERANCE;
  for (const Extended part : SIZE_SAMPLES) {
    const Extended size = std::abs(f(a + part * (b - a)).value_or(0) * (b - a));
    tolerance = std::max(tolerance, INNER_RELATIVE_TOLERANCE * size);
  }
  return tolerance;
}

// What the inner integrals have cost, and how far they may be off.
struct InnerNotes {
  long samples = 0;
  // The largest part of an inner integral that its ends may hold.
  Extended tail_share = 0;
  // The loose tolerance, once one of them has needed it.
  Extended loosest = 0;
};

// A smooth integrand settles on even points; one that ends like a root or grows like 1/sqrt(y)
// on crowded ones; one with a jump, as sgn(x-y) has, only to the looser tolerance.
SimpsonResult inner_integral(std::string_view integrand, const Region& region, Extended x,
                             InnerNotes& notes) {
  const Value a = value_near(region.y_lower, x);
  const Value b = value_near(region.y_upper, x);
  if (!a || !b) return {SimpsonOutcome::Undefined};
  const Integrand f = [&](Extended y) {
    ++notes.samples;
    return value_near(integrand, x, y);
  };
  const Extended tight = inner_tolerance(f, *a, *b);
  const SimpsonResult on_even_points = simpson_with_doubling(
      f, *a, *b, {.tolerance = tight, .max_intervals = MAX_EVEN_INNER_INTERVALS});
  if (on_even_points.outcome != SimpsonOutcome::NotConverged) return on_even_points;

  const Extended tail = tail_of(f, *a, *b);
  for (const Extended tolerance : {tight, std::max(tight, LOOSE_INNER_TOLERANCE)}) {
    const SimpsonResult on_crowded_points = simpson_with_doubling(
        crowded(f, *a, *b), 0, 1,
        {.tolerance = tolerance, .max_intervals = MAX_CROWDED_INNER_INTERVALS});
    if (on_crowded_points.outcome == SimpsonOutcome::NotConverged) continue;
    if (!on_crowded_points.converged()) return on_crowded_points;
    const Extended size = std::abs(on_crowded_points.value);
    if (tail > TAIL_SHARE * size + tolerance) return {};
    if (tail > 0) notes.tail_share = std::max(notes.tail_share, tail / size);
    if (tolerance > tight) notes.loosest = LOOSE_INNER_TOLERANCE;
    return on_crowded_points;
  }
  if (tight >= LOOSE_INNER_TOLERANCE) return {};
  notes.loosest = LOOSE_INNER_TOLERANCE;
  return simpson_with_doubling(
      f, *a, *b, {.tolerance = LOOSE_INNER_TOLERANCE, .max_intervals = MAX_LOOSE_INNER_INTERVALS});
}

struct OuterEstimate {
  Extended value = 0;
  Extended from_every_other_point = 0;
  Extended of_magnitudes = 0;

  // Crowded points only: what the ends that they leave out may hold, and whether that matters.
  Extended left_out = 0;
  bool open_ended = false;

  Extended change() const { return std::abs(value - from_every_other_point); }
  bool settled() const {
    return !open_ended && change() <= SETTLED * of_magnitudes + NEGLIGIBLE_INTEGRAL;
  }
  bool acceptable() const {
    return settled() || (!open_ended && change() <= ACCEPTABLE * std::abs(value));
  }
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
  const Extended tail = tail_of(f, a, b);
  for (int intervals = OUTER_INTERVALS;; intervals *= 2) {
    std::optional<OuterEstimate> uneven = outer_estimate(crowded(f, a, b), 0, 1, intervals);
    if (uneven) {
      uneven->open_ended = tail > TAIL_SHARE * uneven->of_magnitudes;
      uneven->left_out = tail;
    }
    if (uneven && even->settled() && even->agrees_with(*uneven)) return even;
    if (!uneven || uneven->settled() || intervals == MAX_OUTER_INTERVALS) return uneven;
    if (samples > COSTLY_SAMPLES && uneven->acceptable()) return uneven;
  }
}

// The place of the last digit that a number text shows; 1 for an integer or an exact form.
Extended unit_of_last_digit(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return 1;
  const std::size_t end = std::min(text.find('E'), text.size());
  Extended unit = std::pow(10.0L, -static_cast<int>(end - point - 1));
  if (end < text.size()) unit *= std::pow(10.0L, std::stoi(text.substr(end + 1)));
  return unit;
}

// To the last decimal that the uncertainty leaves sure: the integral lies within half a unit of
// the last digit that the shown text keeps, so that each digit shown is the integral's own
// rounding. The text may round once more, to its own number of decimals, and where the
// uncertainty reaches across the middle between two roundings, a decimal less is shown.
Extended rounded_to(Extended value, Extended uncertainty) {
  if (uncertainty <= 0) return value;
  for (Extended unit = std::pow(10.0L, std::ceil(std::log10(2 * uncertainty)));; unit *= 10) {
    const Extended rounded = std::round(value / unit) * unit;
    const std::string text = format_number(rounded);
    const Extended shown = number_text_value(text);
    if (std::abs(shown - value) + uncertainty <= std::max(unit, unit_of_last_digit(text)) / 2) {
      return rounded;
    }
  }
}

}  // namespace

SimpsonResult double_integral(std::string_view integrand, const Region& region) {
  SimpsonResult inner;
  InnerNotes notes;
  const Integrand slice = [&](Extended x) {
    inner = inner_integral(integrand, region, x, notes);
    return inner.converged() ? inner.value : Value();
  };
  const auto estimate = outer_integral(slice, region.x_lower, region.x_upper, notes.samples);
  if (!estimate) return {inner.outcome};
  if (!estimate->acceptable() || !fits_real6(estimate->value)) return {};
  if (std::abs(estimate->value) < NEGLIGIBLE_INTEGRAL) return {SimpsonOutcome::Converged, 0};
  // Each inner integral may be off by its tolerance.
  const Extended inner_uncertainty =
      (INNER_UNCERTAINTY * INNER_RELATIVE_TOLERANCE + notes.tail_share) * estimate->of_magnitudes +
      INNER_UNCERTAINTY * (INNER_TOLERANCE + notes.loosest) *
          std::abs(region.x_upper - region.x_lower);
  const Extended uncertainty = estimate->change() + estimate->left_out + inner_uncertainty;
  if (!std::isfinite(uncertainty)) return {};
  return {SimpsonOutcome::Converged, rounded_to(estimate->value, uncertainty)};
}

}  // namespace orvalto::manyvar
