#include "chapters/onevar/real/limits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

// A function that gets beyond this, and is still growing, is unbounded.
constexpr Extended HUGE_VALUE = 1e9L;
// A function that is to pass for unbounded must have got at least this far.
constexpr Extended LEAST_UNBOUNDED_VALUE = 5;

// The walk towards a finite point stays between these distances.
constexpr Extended NEAREST_DISTANCE = 1e-9L;
constexpr Extended FARTHEST_DISTANCE = 0.1L;
// The walk towards infinity stays beyond this.
constexpr Extended NEAREST_TO_ORIGIN = 20;

// A function that changes by less than this between two samples may have come to rest.
constexpr Extended SMALL_CHANGE = 0.002L;

// The way to a limit: the point at the distance w is origin + w, and multiplying w by `retreat`
// leads away from the limit.
struct Approach {
  const RealFunction& f;
  Extended origin;
  Extended retreat;

  Value at(Extended w) const { return f(origin + w); }
  // So many steps back from w.
  Value before(Extended w, Extended steps) const { return at(w * std::pow(retreat, steps)); }
};

constexpr Extended RETREAT = 1.5L;

// Whether the argument of a tan or cot stays small on the rest of the way from w.
bool argument_bounded(const Approach& argument, Extended w) {
  constexpr Extended LARGEST_ARGUMENT = 50;
  const Extended onward = argument.retreat > 1 ? 0.1L : 10;
  Value last = argument.at(w);
  for (w *= onward; const Value next = argument.at(w); w *= onward) {
    last = next;
    if (!in_range(NEAREST_DISTANCE, 1 / NEAREST_DISTANCE, abs(w))) break;
  }
  return !last || abs(*last) <= LARGEST_ARGUMENT;
}

// False when a tan or cot runs through pole after pole on the way to the limit.
bool tangent_arguments_bounded(const Approach& approach, Extended w) {
  const std::string_view text = approach.f.compiled;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != FunctionCode::Tan && text[at] != FunctionCode::Cot) continue;
    const std::string_view bracket = text.substr(at + 1, closing_bracket(text, at + 1) - at);
    const RealFunction argument{concat(bracket, FORMULA_END), approach.f.letter};
    if (!argument_bounded({argument, approach.origin, approach.retreat}, w)) return false;
  }
  return true;
}

// Two or three samples of an oscillating function can look like growth or like rest; a dozen do
// not. These are the values on about one step back from w, the nearest first.
std::vector<Extended> close_samples(const Approach& approach, Extended w) {
  constexpr int SAMPLES = 12;
  std::vector<Extended> samples;
  for (int i = 0; i <= SAMPLES; ++i) {
    if (const Value value = approach.before(w, 0.1L * i)) samples.push_back(*value);
  }
  return samples;
}

bool grows_steadily(const Approach& approach, Extended w, int direction) {
  const std::vector<Extended> samples = close_samples(approach, w);
  const auto falls_back = [direction](Extended nearer, Extended farther) {
    return (nearer - farther) * direction <= 0;
  };
  return std::ranges::adjacent_find(samples, falls_back) == samples.end();
}

// Large values carry their rounding with them, as 1E10*(x^2-6.25)/(x-2.5) near 2.5 does: the
// changes that count as rest grow with the value.
Extended rest_scale(Extended value) {
  constexpr Extended RELATIVE_REST = 1e-7L;
  return std::max<Extended>(1, RELATIVE_REST * abs(value));
}

bool stays_near(const Approach& approach, Extended w, Extended value) {
  const Extended largest_swing = 0.01L * rest_scale(value);
  return std::ranges::all_of(close_samples(approach, w),
                             [&](Extended sample) { return abs(sample - value) < largest_swing; });
}

// Also by a share of the value: a function near 5E10 that still climbs by a few units is large,
// but need not be unbounded.
Value infinity_if_steady(const Approach& approach, Extended w, int direction) {
  constexpr Extended LEAST_GROWTH = 1.005L;
  const Value nearest = approach.at(w);
  const Value farther = approach.before(w, 1);
  const bool grows = nearest && farther && *nearest * direction > LEAST_GROWTH * abs(*farther);
  return grows && grows_steadily(approach, w, direction) ? direction * INFINITE_LIMIT : Value();
}

// Where three values lead if their differences shrink by a constant factor.
Value geometric_limit(Extended nearest, Extended middle, Extended farthest) {
  const Extended near_step = middle - nearest;
  const Extended ratio = (farthest - middle) / near_step;
  if (!(ratio > 1.001L)) return std::nullopt;
  return nearest - near_step / (ratio - 1);
}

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

// ---- Towards a finite point ----

// Far from 0 a Real6 cannot come as close to the point.
Extended least_distance(Extended point) {
  return NEAREST_DISTANCE * std::max<Extended>(1, abs(point) / 10);
}

// The signed distance at which the evaluator first gives a moderate value, or any value.
constexpr Extended LARGEST_VALUE = 1e20L;

Value nearest_defined_distance(const Approach& approach, Side side,
                               Extended largest = LARGEST_VALUE) {
  for (Extended w = sign_of(side) * least_distance(approach.origin);;) {
    w *= abs(w) < 0.001L ? 5 : 1.5L;
    const Value value = approach.at(w);
    if (abs(w) > FARTHEST_DISTANCE) return value ? w : Value();
    if (value && abs(*value) < largest) return w;
  }
}

// A pole with a small residue, as that of 1E-12/x, changes little, but more with every halving
// of the distance; a logarithm as much. A function that tends to a limit changes less. A change
// that is tiny beside the value may come from a point that misses the pole by a rounding, as π
// does for sin(x)/(x-π).
bool speeds_up_towards_point(const Approach& approach, Extended w) {
  constexpr Extended ROUNDING = 1e-3L;
  constexpr Extended NO_SLOWER = 0.99L;
  const Value nearest = approach.at(w);
  const Value twice = approach.at(2 * w);
  const Value four_times = approach.at(4 * w);
  if (!nearest || !twice || !four_times) return false;
  const Extended nearer = *nearest - *twice;
  const Extended farther = *twice - *four_times;
  const bool beyond_rounding = abs(nearer) > ROUNDING * abs(*nearest);
  return beyond_rounding && nearer * farther > 0 && abs(nearer) >= NO_SLOWER * abs(farther);
}

Value finite_limit(const Approach& approach, Extended w) {
  constexpr Extended SLOWING_CHANGE = 0.003L;
  const Value nearest = approach.at(w);
  const Value r1 = approach.at(1.1L * w);
  const Value r2 = approach.at(1.2L * w);
  if (!nearest || !r1 || !r2) return std::nullopt;
  const Extended change = abs(*nearest - *r1);
  const bool slows_down = change <= abs(*r2 - *r1);
  const bool rests = change < (slows_down ? SLOWING_CHANGE : SMALL_CHANGE) * rest_scale(*nearest);
  return rests && !speeds_up_towards_point(approach, w) ? settled_value(approach, w) : Value();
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

// Whether f runs away to direction * infinity towards the point: its slope has the matching sign
// and gets steeper.
bool steepens_towards_point(const Approach& approach, Extended w, int direction) {
  const auto slope = approach.f.derivative();
  if (!slope) return false;
  const int expected_sign = -direction * formula_sign(w);
  Extended distance = 1.2L * w;
  Extended nearer = 0;
  for (Extended step = 5 * w; abs(2 * step) < FARTHEST_DISTANCE; step *= 2) {
    distance += step;
    const Value farther = (*slope)(approach.origin + distance);
    if (farther && nearer != 0) {
      return *farther * expected_sign > 0 && nearer * expected_sign >= abs(*farther) &&
             approach.at(distance).value_or(0) * direction > LEAST_UNBOUNDED_VALUE;
    }
    nearer = farther.value_or(0);
  }
  return false;
}

// The walk to a moderate value passes over values beyond LARGEST_VALUE nearer the point. Those
// must still grow steadily for an infinite limit: exp((1-cos(10*x))/x^2) is 9E19 at 0.1 from 0
// and climbs steeply there, but comes to rest at e^50 nearer in.
Value confirmed_nearer(const Approach& approach, Side side, Extended w, Value limit) {
  if (!limit || abs(*limit) < INFINITE_LIMIT) return limit;
  const Value first = nearest_defined_distance(approach, side, INFINITE_LIMIT);
  if (!first || 2 * abs(*first) > abs(w)) return limit;
  return infinity_if_steady(approach, *first, formula_sign(*limit));
}

// ---- Towards infinity ----

// The samples towards infinity: from FIRST_FAR_POINT outward, each this many times as far as the
// one before, and never fewer than so many of them where the function is defined.
constexpr Extended FAR_STEP = 2;
// Near enough for exp(x^2), which overflows before 10.
constexpr Extended FIRST_FAR_POINT = 1;
constexpr int FEWEST_FAR_SAMPLES = 12;
// The decisions look at so many of the outermost samples that can be trusted.
constexpr std::size_t OUTER_WINDOW = 6;
constexpr std::size_t LEAST_TRUSTED_SAMPLES = 6;

// A limit is taken as found when the evidence agrees to within this, relative for large values.
constexpr Extended LIMIT_TOLERANCE = 1e-4L;
constexpr Extended RELATIVE_LIMIT_TOLERANCE = 1e-10L;

Extended limit_tolerance(Extended value) {
  return std::max(LIMIT_TOLERANCE, RELATIVE_LIMIT_TOLERANCE * abs(value));
}

struct FarSample {
  Extended at;
  Extended value;
  // How far the values scatter within a few thousandths of `at`, and by how much they miss the
  // straight line between the outermost of them: rounding noise, or a wave.
  Extended scatter = 0;
  Extended roughness = 0;
  // How much the value moves with the rounding of π.
  Extended pi_shift = 0;
  // The bound on its rounding error.
  Extended error = 0;
};

// f far out, with the bound on its rounding error, and the value of an overflow kept.
BoundedValue far_value(const RealFunction& f, Extended at) {
  FormulaVariables[f.letter] = at;
  return evaluate_formula_far(f.compiled);
}

// π is stored with fewer digits than the evaluator carries, so that x*(π/2-arctan(x)) drifts away
// from 1 far out, smoothly. How much the value changes when π moves to its stored neighbours.
Extended sensitivity_to_pi(const RealFunction& f, Extended at) {
  constexpr char PI_LETTER = 'O';
  constexpr Extended NUDGE = 0x1p-39L;
  if (!contains(f.compiled, PI_LETTER)) return 0;
  const Real6 pi = FormulaVariables[PI_LETTER];
  FormulaVariables[PI_LETTER] = pi * (1 + NUDGE);
  const Value above = f(at);
  FormulaVariables[PI_LETTER] = pi * (1 - NUDGE);
  const Value below = f(at);
  FormulaVariables[PI_LETTER] = pi;
  return above && below ? abs(*above - *below) : 0;
}

// Inward only: the outermost sample may stand at the edge of the domain.
void look_around(const RealFunction& f, FarSample& sample) {
  constexpr Extended NEAR = -0.7e-3L;
  constexpr Extended FAR = -2.1e-3L;
  constexpr Extended BETWEEN = -1.3e-3L;
  const Value near = f(sample.at * (1 + NEAR));
  const Value far = f(sample.at * (1 + FAR));
  const Value between = f(sample.at * (1 + BETWEEN));
  if (!near || !far || !between) {
    sample.scatter = sample.roughness = std::numeric_limits<Extended>::infinity();
    return;
  }
  const auto line = [&](Extended nudge) {
    return *near + (*far - *near) * (nudge - NEAR) / (FAR - NEAR);
  };
  const auto [low, high] = std::minmax({*near, *far, *between, sample.value});
  sample.scatter = high - low;
  sample.roughness = std::max(abs(sample.value - line(0)), abs(*between - line(BETWEEN)));
  sample.pi_shift = sensitivity_to_pi(f, sample.at);
}

// Between a defined and an undefined point: the farthest defined one that halving the gap finds,
// and why f has no value just beyond it.
Extended farthest_defined(const RealFunction& f, Extended defined, Extended undefined,
                          FarFailure& why) {
  constexpr int HALVINGS = 30;
  for (int i = 0; i < HALVINGS; ++i) {
    const Extended middle = std::sqrt(defined * undefined) * formula_sign(defined);
    (f(middle) ? defined : undefined) = middle;
  }
  f(undefined);
  why = FarEvaluationFailure;
  return defined;
}

// The samples from where f is defined without a gap out to the farthest point where it is defined.
// Beyond that point the evaluator gives no value: the number domain ends, or too few digits of a
// difference or a quotient of huge values are left. That is no sign of a pole.
struct FarSamples {
  std::vector<FarSample> samples;
  // Why f has no value beyond the last sample; None where that is the farthest point.
  FarFailure end = FarFailure::None;
};

// The points of the grid that the samples span: [first, last).
struct GridRun {
  std::size_t first = 0;
  std::size_t last = 0;
  bool domain_ends_inside = false;
};

// Inward from the farthest point where f is defined, over the run where it is defined or has lost
// its digits only; then outward from the first defined point of that run up to where the digits
// first run out. Beyond that a value now and then, at a power of 2 that keeps more digits than the
// points between, is luck. Nothing where f is nowhere defined.
std::optional<GridRun> defined_run(const RealFunction& f, std::span<const Extended> points) {
  std::size_t last = points.size();
  while (last > 0 && !f(points[last - 1])) --last;
  if (last == 0) return std::nullopt;
  GridRun run{.first = last - 1};
  std::size_t& first = run.first;
  while (first > 0 && (f(points[first - 1]) || FarEvaluationFailure == FarFailure::Precision)) {
    --first;
  }
  run.domain_ends_inside = first > 0 && FarEvaluationFailure == FarFailure::Domain;
  while (!f(points[first])) ++first;
  run.last = first + 1;
  while (run.last < points.size() && f(points[run.last])) ++run.last;
  return run;
}

FarSamples outer_samples(const RealFunction& f, Side end) {
  std::vector<Extended> points;
  for (Extended x = FIRST_FAR_POINT; x <= INFINITE_LIMIT; x *= FAR_STEP) {
    points.push_back(sign_of(end) * x);
  }
  const std::optional<GridRun> run = defined_run(f, points);
  if (!run) return {};
  const std::size_t first = run->first;
  const std::size_t last = run->last;
  const bool domain_ends_inside = run->domain_ends_inside;
  // Samples that end near the origin, where the digits of an argument of ent may run out, say
  // nothing of a limit, unless the value overflows there, as exp(x^2) does.
  if (last < points.size() && abs(points[last - 1]) < NEAREST_TO_ORIGIN) {
    f(points[last]);
    if (FarEvaluationFailure != FarFailure::Overflow) return {};
  }

  FarSamples far;
  Extended inner = points[first];
  Extended outer = last < points.size()
                       ? farthest_defined(f, points[last - 1], points[last], far.end)
                       : points[last - 1];
  // Three samples to two of the grid: a step of 2^(2/3), which no wave in log2(x) with a whole
  // period, such as cos(2*π*ln(x)/ln(2)), meets in the same phase at every sample.
  const int count = std::max(FEWEST_FAR_SAMPLES, static_cast<int>(3 * (last - first) / 2) + 1);
  const Extended step = std::pow(outer / inner, 1.0L / (count - 1));
  std::vector<FarSample>& samples = far.samples;
  for (int i = 0; i < count; ++i) {
    const Extended at = i + 1 == count ? outer : inner * std::pow(step, i);
    const BoundedValue value = far_value(f, at);
    // The points of the grid are powers of 2, which keep more digits than the points between
    // them: where the digits run out between them, the samples end there.
    if (FormulaErrorFlag) {
      if (FarEvaluationFailure != FarFailure::Precision) return {};
      far.end = FarFailure::Precision;
      break;
    }
    samples.push_back({.at = at, .value = value.value, .error = value.error});
    look_around(f, samples.back());
  }
  // Where f has no value just inside, one exact value all the way out is what an underflow
  // leaves, as in sqrt(-exp(-x)) beyond 85, where -exp(-x) has become 0: no sign of a limit.
  const auto same = [&](const FarSample& sample) { return sample.value == samples[0].value; };
  if (domain_ends_inside && std::ranges::all_of(samples, same)) return {};
  return far;
}

// Rounding noise grows with the point: in (1+1/x)^x far out, 1+1/x loses the digits of 1/x.
// Beyond the first sample that scatters more than it changes, where the scatter grows over the
// next few, the values are not to be trusted; nor beyond the first whose value moves with the
// rounding of π by more than it changes, as x*(π/2-arctan(x)) does. A wave, as in (x+sin(x))/x,
// scatters less and less, and one as in sin(x)/x as much as the value itself.
std::size_t trusted_count(std::span<const FarSample> samples) {
  constexpr Extended NOISE_SHARE = 0.05L;
  constexpr Extended NOISE_GROWTH = 4;
  constexpr Extended LARGEST_NOISE = 0.1L;
  constexpr std::size_t BLOCK = 4;
  // Rounding noise stays within the bounds on the rounding errors, and on what π's rounding moves;
  // a roughness far beyond them is the function's own, as that of x*sin(1E6/x) below 1E6.
  constexpr Extended BEYOND_BOUNDS = 64;
  const auto noisy = [&](std::size_t i) {
    const FarSample& sample = samples[i];
    const Extended roughness = sample.roughness;
    return roughness > NOISE_SHARE * abs(sample.value - samples[i - 1].value) &&
           roughness < LARGEST_NOISE * abs(sample.value) &&
           roughness < BEYOND_BOUNDS * (sample.error + sample.pi_shift);
  };
  // Noise comes and goes with the digits that happen to be lost; over a few samples it grows, and
  // against the values too. The curvature of exp(-1E4/x), which climbs from 1E-2747 to 1, grows
  // with the values, and against them it fades.
  const auto roughness = [&](std::size_t from) {
    return std::ranges::max(samples.subspan(from, BLOCK), {}, &FarSample::roughness).roughness;
  };
  const auto relative_roughness = [&](std::size_t from) {
    Extended most = 0;
    for (const FarSample& sample : samples.subspan(from, BLOCK)) {
      most = std::max(most, sample.value == 0 ? std::numeric_limits<Extended>::infinity()
                                              : sample.roughness / abs(sample.value));
    }
    return most;
  };
  const auto grows = [&](std::size_t i) {
    return roughness(i + BLOCK) > NOISE_GROWTH * roughness(i) &&
           relative_roughness(i + BLOCK) > NOISE_GROWTH * relative_roughness(i);
  };
  std::size_t count = samples.size();
  for (std::size_t i = 1; i + 2 * BLOCK <= samples.size(); ++i) {
    if (noisy(i) && grows(i)) {
      count = i;
      break;
    }
  }
  // The value is only as good as the stored π allows, and a change within the rounding errors of
  // the values tells nothing of the way they go.
  // Values that differ in their last digits only are at rest, whatever their errors.
  constexpr Extended ERROR_SHARE = 0.25L;
  constexpr Extended ROUNDING = 1e-15L;
  for (std::size_t i = 1; i < count; ++i) {
    const Extended change = abs(samples[i].value - samples[i - 1].value);
    if (samples[i].pi_shift > NOISE_SHARE * change) return i;
    const bool beyond_rounding = change > ROUNDING * std::max<Extended>(1, abs(samples[i].value));
    if (beyond_rounding && ERROR_SHARE * change < samples[i].error + samples[i - 1].error) return i;
  }
  return count;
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

// The values have come to rest: they lie within the tolerance and, where they still move one way,
// what is left to come lies within it too; a wave must die down.
Value resting_value(std::span<const FarSample> window) {
  const auto [low, high] = std::ranges::minmax(window, {}, &FarSample::value);
  const Extended scatter = std::ranges::max(window, {}, &FarSample::scatter).scatter;
  const Extended last = window.back().value;
  const Extended tolerance = limit_tolerance(last);
  if (high.value - low.value + scatter > tolerance) return std::nullopt;
  // Values that differ in their last digits only have come to rest, whatever the order; but tiny
  // values that grow one way in steps that do not shrink, as x/(ln(x))^2/(1+100/x)^x does below
  // 1E-28 where its digits run out, are on their way.
  constexpr Extended ROUNDING = 1e-15L;
  const Extended rounding = ROUNDING * std::max<Extended>(1, abs(last));
  const std::vector<Extended> steps = steps_of(window);
  const bool one_way =
      std::ranges::all_of(steps, [&](Extended step) { return step * steps.back() > 0; });
  const bool creeps_on = one_way && abs(steps.back()) >= abs(steps.front());
  if (high.value - low.value + scatter <= rounding) return creeps_on ? Value() : Value(last);

  Extended ratio = 0;
  if (approaches_monotonically(steps, ratio)) {
    return remaining_rise(steps.back(), ratio) <= tolerance ? Value(last) : Value();
  }
  // Values that climb ever faster have not come to rest, however small they are.
  if (one_way) return std::nullopt;
  const auto spread = [](std::span<const FarSample> part) {
    const auto [lowest, highest] = std::ranges::minmax(part, {}, &FarSample::value);
    return highest.value - lowest.value;
  };
  const std::size_t half = window.size() / 2;
  const Extended outer_spread = spread(window.subspan(half));
  if (outer_spread > rounding && outer_spread > spread(window.first(half)) / 2) return std::nullopt;
  return (high.value + low.value) / 2;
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

// The values grow in magnitude, in steps that do not shrink, at a pace that does not slacken, and
// are large already. Where the samples end before the farthest point, the evaluator's guards may
// have ended them, as they end those of 910*x^2-x^3 before its root, and a growth that slackens
// may turn back beyond them; or the function's domain ends there, as that of ln(2-x) does, where
// the growth gathers pace. Only a steady pace, or an overflow, tells of infinity then.
// Where the samples end early, a term that was still small there may take over further out:
// x^2-1E6*x shows only its -1E6*x up to 1E4, where the evaluator refuses the difference of its
// huge terms, and x^20*exp(-0.1*x) only its x^20 until that overflows. While such a term grows
// against the rest, the pace slackens by more and more; a smaller term that fades changes it by
// ever less. Before an overflow, where a pole may be next, the pace must settle either way.
struct PaceWatch {
  bool before_overflow = false;
  Extended change = INFINITE_LIMIT;
  Extended slackening = INFINITE_LIMIT;

  // False where the pace, the quotient of two neighbouring steps, drifts away from the last one.
  bool settles(Extended last_pace, Extended pace) {
    constexpr Extended PACE_ROUNDING = 1e-9L;
    const Extended now = abs(pace - last_pace);
    if (now <= PACE_ROUNDING * pace) return true;
    const bool slackens = pace < last_pace;
    if ((before_overflow && now >= change) || (slackens && now >= slackening)) return false;
    change = now;
    if (slackens) slackening = now;
    return true;
  }
};

Value unbounded_value(std::span<const FarSample> window, bool reaches_farthest) {
  constexpr Extended NO_SLOWER = 0.999L;
  constexpr Extended STEADY_PACE = 0.97L;
  constexpr Extended NEAR_OVERFLOW = 1e18L;
  const std::vector<Extended> steps = steps_of(window);
  const Extended last = window.back().value;
  if (abs(last) < LEAST_UNBOUNDED_VALUE) return std::nullopt;
  bool gathers_pace = false;
  Extended pace = 0;
  PaceWatch watch{.before_overflow = !reaches_farthest && abs(last) < NEAR_OVERFLOW};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!(steps[i] * last > 0)) return std::nullopt;
    if (i == 0) continue;
    const Extended ratio = steps[i] / steps[i - 1];
    if (ratio < NO_SLOWER || ratio < STEADY_PACE * pace) return std::nullopt;
    if (!reaches_farthest && i > 1 && !watch.settles(pace, ratio)) return std::nullopt;
    gathers_pace = gathers_pace || (i > 1 && ratio * STEADY_PACE > pace);
    pace = ratio;
  }
  if (gathers_pace && !reaches_farthest && abs(last) < NEAR_OVERFLOW) return std::nullopt;
  return formula_sign(last) * INFINITE_LIMIT;
}

// The points of the grid beyond the last sample, out to the farthest.
std::vector<Extended> onward_points(const FarSample& last, Side end) {
  std::vector<Extended> points;
  for (Extended x = FIRST_FAR_POINT; x <= INFINITE_LIMIT; x *= FAR_STEP) {
    if (x > abs(last.at)) points.push_back(sign_of(end) * x);
  }
  return points;
}

// A growth that fades: its pace, the growth of a logarithm against that of ln(x), falls from step
// to step at least as a power of x does. x/sqrt(x^2+10*x) closes in on 1 so, and
// 1E6*(1+100/x)^x on 1E6*e^100; x^5*ln(x) and 1E38*ln(x) grow on.
struct FadingWatch {
  static constexpr Extended FADING_POWER = 0.2L;
  Extended pace_before = 0;
  int steps = 0;
  bool fading = true;

  void add(Extended growth, Extended stride) {
    const Extended pace = std::max<Extended>(growth, 0) / stride;
    // A growth that has stopped has faded for good.
    if (steps > 0 && pace_before > 0) {
      fading = fading && std::log(pace_before / pace) >= FADING_POWER * stride;
    }
    pace_before = pace;
    ++steps;
  }
  bool faded() const { return steps > 1 && fading; }
};

// The argument of an exponential that overflows beyond even the far range, from one point of the
// grid to the next: it must grow in steps that do not shrink. One no larger belongs to another
// exponential, which overflows first now, and the count starts again.
struct ArgumentWatch {
  Extended argument = 0;
  Extended step = 0;

  bool grows(Extended now) {
    constexpr Extended ROUNDING_OF_STEP = 1e-9L;
    const Extended change = now - argument;
    if (change <= 0) {
      step = 0;
    } else if (argument > 0) {
      if (!(change >= step * (1 - ROUNDING_OF_STEP))) return false;
      step = change;
    }
    argument = now;
    return true;
  }
};

// Whether f overflows with the sign of the last sample at every point of the grid beyond it, or
// beyond even the far range, where its sign is unknown: a function that comes back, or a pole
// beyond which it overflows with the other sign, is no growth towards infinity.
// Beyond the far range only an exponential whose argument grows in steps that do not shrink
// tells of infinity: exp(x^2) does, exp(20000*x^2/(x^2+1000))/x settles at e^20000/x, which
// comes down beyond every sample. Where it tells so,
// `known` becomes the point that does.
bool overflows_onward(const RealFunction& f, const FarSample& last, Side end, Extended& known) {
  constexpr Extended ROUNDING_OF_VALUE = 1e-9L;
  const int sign = formula_sign(last.value);
  ArgumentWatch watch;
  FadingWatch growth;
  Extended largest = 0;
  Extended previous = 0;
  Extended previous_at = 0;
  for (const Extended x : onward_points(last, end)) {
    const BoundedValue value = far_value(f, x);
    const FarFailure why = FarEvaluationFailure;
    if (why == FarFailure::FarOverflow) {
      if (FarOverflowArgument == 0 || watch.grows(FarOverflowArgument)) continue;
      known = abs(x);
      return false;
    }
    if (why != FarFailure::Overflow && why != FarFailure::None) return false;
    // Values beyond the number domain that are known must not fall back: e^1000*(ln(x))^3/x^0.1
    // stays beyond it out to x = e^14000, but comes down all the way.
    const bool same_way = why == FarFailure::Overflow && formula_sign(value.value) == sign;
    if (!same_way || abs(value.value) < largest * (1 - ROUNDING_OF_VALUE)) {
      known = abs(x);
      return false;
    }
    if (previous > 0) {
      growth.add(std::log(abs(value.value) / previous), std::log(abs(x) / previous_at));
    }
    largest = std::max(largest, abs(value.value));
    previous = abs(value.value);
    previous_at = abs(x);
  }
  // Nor settle at a value beyond it.
  if (growth.faded()) {
    known = previous_at;
    return false;
  }
  return true;
}

// Samples that end where an intermediate value passes even the far range have come to rest only
// where that value grows on without end: x^2/exp(x) comes to rest at 0, but in
// (x^2/ln(x))/(1+1E6/x)^x the overflowing power settles near e^1E6, and beyond every sample x^2
// gains on it for ever.
bool overflow_grows_onward(const RealFunction& f, const FarSample& last, Side end,
                           Extended& known) {
  ArgumentWatch watch;
  for (const Extended x : onward_points(last, end)) {
    far_value(f, x);
    if (FarEvaluationFailure != FarFailure::FarOverflow || FarOverflowArgument == 0) continue;
    if (!watch.grows(FarOverflowArgument)) {
      known = abs(x);
      return false;
    }
  }
  return true;
}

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

// A wave that the samples see beyond their rounding errors must die down: 5E-7*sin(x) stays within
// the tolerance for ever and has no limit, while sin(x)/x shrinks by more than half from one block
// of samples to the next.
bool wave_persists(std::span<const FarSample> samples) {
  constexpr std::size_t BLOCK = OUTER_WINDOW;
  constexpr std::size_t BLOCKS = 3;
  constexpr Extended BEYOND_NOISE = 64;
  constexpr Extended DYING = 0.5L;
  constexpr Extended ROUNDING = 0x1p-60L;
  const auto tail = samples.last(std::min(samples.size(), BLOCK * BLOCKS));
  const auto noise = [&](std::span<const FarSample> part) {
    Extended most = 0;
    for (const FarSample& s : part) {
      most = std::max(most, s.error + s.pi_shift + ROUNDING * abs(s.value));
    }
    return BEYOND_NOISE * most;
  };
  // A turn: two neighbouring steps of opposite signs, both beyond the noise. One turn is a bump
  // on the way, as that of ln(x)/x^0.1 at e^10, and turns in the inner half only are what a pole
  // leaves behind; a wave turns again and again, out to the last samples.
  constexpr int WAVE_TURNS = 2;
  int turns = 0;
  std::size_t last_turn = 0;
  for (std::size_t i = 2; i < tail.size(); ++i) {
    const Extended before = tail[i - 1].value - tail[i - 2].value;
    const Extended after = tail[i].value - tail[i - 1].value;
    const Extended least = noise(tail.subspan(i - 2, 3));
    if (before * after < 0 && abs(before) > least && abs(after) > least) {
      ++turns;
      last_turn = i;
    }
  }
  if (turns < WAVE_TURNS || last_turn < tail.size() / 2) return false;
  const auto spread = [](std::span<const FarSample> part) {
    const auto [low, high] = std::ranges::minmax(part, {}, &FarSample::value);
    return high.value - low.value;
  };
  const std::size_t blocks = tail.size() / BLOCK;
  const auto block = [&](std::size_t from_end) {
    return tail.subspan(tail.size() - (from_end + 1) * BLOCK, BLOCK);
  };
  // Died down into the noise.
  if (spread(block(0)) <= noise(block(0))) return false;
  if (blocks < 2) return true;
  for (std::size_t b = 1; b < blocks; ++b) {
    if (spread(block(b - 1)) > DYING * spread(block(b))) return true;
  }
  return false;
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

// A finite limit found in the samples holds only where nothing they leave unseen may still move it.
// Where the points beyond the samples tell against the limit, they extend the reach.
bool settled(const RealFunction& f, const FarSamples& far, std::size_t trusted,
             std::span<const FarSample> window, Side end, Extended& reach) {
  if (wave_persists(std::span(far.samples).first(trusted)) || unseen_term_grows(f, window) ||
      hidden_exponential_returns(f, window)) {
    return false;
  }
  Extended known = 0;
  if (far.end != FarFailure::FarOverflow ||
      overflow_grows_onward(f, far.samples.back(), end, known)) {
    return true;
  }
  reach = std::max(reach, known);
  return false;
}

// A function beyond the number domain from the first point of the grid on, as exp(100*x) is: its
// values there must grow on as those of a function that overflows later must.
Value infinite_from_the_start(const RealFunction& f, Side end, Extended& reach) {
  const Extended first = sign_of(end) * FIRST_FAR_POINT;
  const BoundedValue value = far_value(f, first);
  if (FarEvaluationFailure != FarFailure::Overflow) return std::nullopt;
  const FarSample sample{.at = first, .value = value.value};
  Extended known = 0;
  if (!overflows_onward(f, sample, end, known)) {
    reach = std::max(reach, known);
    return std::nullopt;
  }
  const Value growth = formula_sign(value.value) * INFINITE_LIMIT;
  return unless_overtaken(f, std::span(&sample, 1), growth, false, end);
}

Value limit_from_far_samples(const RealFunction& f, Side end, Extended& reach) {
  const FarSamples far = outer_samples(f, end);
  if (far.samples.empty()) return infinite_from_the_start(f, end, reach);
  const std::vector<FarSample>& samples = far.samples;
  const std::size_t trusted = trusted_count(samples);
  reach = trusted == 0 ? 0 : abs(samples[trusted - 1].at);
  if (trusted < LEAST_TRUSTED_SAMPLES) return std::nullopt;
  const std::size_t window_size = std::min(OUTER_WINDOW, trusted);
  const auto window = std::span(samples).subspan(trusted - window_size, window_size);
  Value limit = resting_value(window);
  if (!limit) limit = extrapolated_value(f, window);
  if (limit) return settled(f, far, trusted, window, end, reach) ? limit : Value();
  // Samples that end where the digits run out, an intermediate value overflows by far or the
  // domain ends, as that of ln(2-x) does, tell nothing of where the growth leads: only an
  // overflow of the value itself tells of infinity.
  const bool reaches_farthest = far.end == FarFailure::None;
  Extended known = 0;
  if (!reaches_farthest && !overflows_onward(f, samples.back(), end, known)) {
    reach = std::max(reach, known);
    return std::nullopt;
  }
  const Value growth = unbounded_value(window, reaches_farthest && trusted == samples.size());
  return unless_overtaken(f, window, growth, reaches_farthest, end);
}

// ---- At the point itself ----

// The distance from a Real6 to the next one away from 0.
Extended real6_step(Extended at) {
  constexpr int FRACTION_BITS = 39;
  return at == 0 ? 0 : std::ldexp(1.0L, std::ilogb(at) - FRACTION_BITS);
}

// Neighbours that the point is tested against, and how far apart samples of the gap test must be
// at least: so many steps of a Real6.
constexpr int NEIGHBOURS = 3;
constexpr Extended ROUNDING_STEPS = 64;

// A value at the point is taken when one of the one-sided limits comes this close to it.
constexpr Extended LIMIT_AGREEMENT = 1e-6L;

// The values at the Real6 points next to a point, which the point stands for as well as for
// itself where the text that gave it was rounded.
struct Neighbourhood {
  struct Sample {
    int step;
    Extended value;
  };
  std::vector<Sample> left;
  std::vector<Sample> right;

  // A line that the values run along, within what the chapter shows of a value or within a
  // small share of their own change.
  struct Line {
    Extended at_point;  // where it meets the point
    Extended allowed;   // how far the values may stray from it
    Extended strayed;   // how far they do

    bool fits() const { return strayed <= allowed; }
  };

  static Line line_through(std::span<const Sample> samples, Extended value) {
    constexpr Extended SHOWN = 5e-6L;
    constexpr Extended RELATIVE_SHOWN = 1e-9L;
    constexpr Extended SHARE_OF_CHANGE = 0.02L;
    Extended mean_step = 0;
    Extended mean_value = 0;
    for (const Sample& sample : samples) {
      mean_step += sample.step;
      mean_value += sample.value;
    }
    mean_step /= samples.size();
    mean_value /= samples.size();
    Extended moment = 0;
    Extended spread = 0;
    for (const Sample& sample : samples) {
      moment += (sample.step - mean_step) * (sample.value - mean_value);
      spread += (sample.step - mean_step) * (sample.step - mean_step);
    }
    const Extended slope = moment / spread;
    const Extended change = abs(slope) * (samples.back().step - samples.front().step);
    Line line{mean_value - slope * mean_step,
              SHOWN + RELATIVE_SHOWN * abs(value) + SHARE_OF_CHANGE * change, 0};
    for (const Sample& sample : samples) {
      line.strayed = std::max(line.strayed,
                              abs(sample.value - mean_value - slope * (sample.step - mean_step)));
    }
    return line;
  }

  // The value fits its neighbours on a line, or it ends a line of them on either side, as the
  // value of ent(x) at 1 does; or each side runs along a line of its own and the two lines miss
  // each other by far more than they stray, beside a jump that the formula decides, as sgn(x-1)
  // at 1. A pole or a cancellation missed by the rounding bends the neighbours far off any line,
  // as in ln(abs(sin(x))) at π, or leaves the value alone off the line of its neighbours.
  static constexpr std::size_t LEAST_LINE = 3;

  // The neighbours from the left, the value, and the neighbours to the right.
  std::vector<Sample> with(Extended value) const {
    std::vector<Sample> all(left.rbegin(), left.rend());
    all.push_back({0, value});
    all.insert(all.end(), right.begin(), right.end());
    return all;
  }

  static bool fits(std::span<const Sample> part, Extended value) {
    return part.size() >= LEAST_LINE && line_through(part, value).fits();
  }

  // The value and its neighbours on both sides run along one line.
  bool continuous(Extended value) const {
    return !left.empty() && !right.empty() && fits(with(value), value);
  }

  bool smooth(Extended value) const {
    constexpr Extended JUMP_SHARE = 0.01L;
    const std::vector<Sample> all = with(value);
    const std::size_t middle = left.size();
    const std::span<const Sample> samples(all);
    const auto fits = [value](std::span<const Sample> part) {
      return Neighbourhood::fits(part, value);
    };
    if (all.size() < LEAST_LINE || fits(samples) || fits(samples.first(middle + 1)) ||
        fits(samples.subspan(middle))) {
      return true;
    }
    if (left.size() < LEAST_LINE - 1 || right.size() < LEAST_LINE - 1) return false;
    const Line left_line = line_through(samples.first(middle), value);
    const Line right_line = line_through(samples.subspan(middle + 1), value);
    const Extended jump = abs(left_line.at_point - right_line.at_point);
    return std::max(left_line.strayed, right_line.strayed) <= JUMP_SHARE * jump &&
           jump > left_line.allowed + right_line.allowed;
  }
};

// The neighbours on each side, as far as f has values there without a gap.
Neighbourhood neighbourhood(const RealFunction& f, Real6 point) {
  const Extended step = real6_step(point);
  Neighbourhood around;
  for (const Side side : {Side::Left, Side::Right}) {
    auto& samples = side == Side::Left ? around.left : around.right;
    for (int k = 1; k <= NEIGHBOURS; ++k) {
      const Value value = f(point + sign_of(side) * k * step);
      if (!value) break;
      samples.push_back({sign_of(side) * k, *value});
    }
  }
  return around;
}

}  // namespace

Value one_sided_limit(const RealFunction& f, Real6 point, Side side) {
  const Approach approach{f, point, RETREAT};
  const Value w = nearest_defined_distance(approach, side);
  if (!w || !tangent_arguments_bounded(approach, *w)) return std::nullopt;

  // A value beyond HUGE_VALUE that has come to rest is a limit all the same, as 3E9*sin(x)/x is.
  const Extended nearest = approach.at(*w).value_or(0);
  if (const Value limit = finite_limit(approach, *w)) return limit;
  if (abs(nearest) > HUGE_VALUE) {
    const Value limit = infinity_if_steady(approach, *w, formula_sign(nearest));
    if (limit) return confirmed_nearer(approach, side, *w, limit);
  }
  const int direction = nearest > approach.at(1.2L * *w).value_or(0) ? 1 : -1;
  if (steepens_towards_point(approach, *w, direction)) {
    return confirmed_nearer(approach, side, *w, infinity_if_steady(approach, *w, direction));
  }
  // So close to the point the values may have been rounding noise.
  const Extended farther = 100 * *w;
  if (abs(farther) < FARTHEST_DISTANCE / 100) {
    if (const Value limit = finite_limit(approach, farther)) return limit;
  }
  return series_limit(approach, *w);
}

Value limit_at_infinity(const RealFunction& f, Side end, Extended& reach) {
  reach = 0;
  const Approach approach{f, 0, 1 / RETREAT};
  if (!tangent_arguments_bounded(approach, sign_of(end) * NEAREST_TO_ORIGIN)) return std::nullopt;
  RealFunction far = f;
  far.far = true;
  return limit_from_far_samples(far, end, reach);
}

Value value_at_point(const RealFunction& f, Real6 point, bool rounded) {
  const Value value = f(point);
  if (!value || point == 0) return value;
  const Neighbourhood around = neighbourhood(f, point);
  if (rounded ? around.continuous(*value) : around.smooth(*value)) return value;
  // A rounded point needs both sides to lead to the value.
  int agreeing = 0;
  for (const Side side : {Side::Left, Side::Right}) {
    const Value limit = one_sided_limit(f, point, side);
    if (limit && abs(*limit) < INFINITE_LIMIT &&
        abs(*limit - *value) <= LIMIT_AGREEMENT * std::max<Extended>(1, abs(*value))) {
      if (!rounded) return value;
      ++agreeing;
    }
  }
  return agreeing == 2 ? value : Value();
}

bool closes_gap(const RealFunction& f, Real6 point, Extended left, Extended right) {
  constexpr Extended FARTHEST = 1e-2L;
  constexpr Extended NEAREST = 1e-9L;
  // A jump below this share of the size is not told from the estimates' own error.
  constexpr Extended UNSEEN_JUMP = 1e-8L;
  constexpr int AGREEING_FITS = 2;
  const Extended nearest = std::max(NEAREST, ROUNDING_STEPS * real6_step(point));
  const Extended tolerance = UNSEEN_JUMP * std::max({Extended{1}, abs(left), abs(right)});
  struct Difference {
    Extended d;
    Extended across;
  };
  // Distances where f has no value on one side, as where the evaluator refuses a quotient of tiny
  // values, break the run.
  std::vector<Difference> run;
  int agreeing = 0;
  for (Extended d = FARTHEST; d >= nearest; d /= 2) {
    const Value right_value = f(point + d);
    const Value left_value = f(point - d);
    if (!right_value || !left_value) {
      run.clear();
      agreeing = 0;
      continue;
    }
    run.push_back({d, *right_value - *left_value});
    if (run.size() < 3) continue;
    // The difference across a point where f is smooth on both sides is a1*d + a3*d^3 + ...; a
    // jump adds a constant. The constant of the fit through the last three distances:
    const auto& [d1, j1] = run[run.size() - 3];
    const auto& [d2, j2] = run[run.size() - 2];
    const auto& [d3, j3] = run[run.size() - 1];
    const auto without_slope = [](Extended da, Extended ja, Extended db, Extended jb) {
      return (da * jb - db * ja) / (da - db);
    };
    const Extended p12 = d1 * d2 * (d1 + d2);
    const Extended p23 = d2 * d3 * (d2 + d3);
    const Extended constant =
        (without_slope(d1, j1, d2, j2) * p23 - without_slope(d2, j2, d3, j3) * p12) / (p23 - p12);
    agreeing = abs(constant) <= tolerance ? agreeing + 1 : 0;
    if (agreeing == AGREEING_FITS) return true;
  }
  return false;
}

Value value_off_poles(const RealFunction& f, Real6 point) {
  const Value value = f(point);
  if (!value || abs(*value) <= HUGE_VALUE || point == 0) return value;
  const Value beside = f(point * (1 + NEAREST_DISTANCE));
  return beside && abs(*beside) < abs(*value) / 100 ? Value() : value;
}

}  // namespace orvalto::real
