// The samples of a function far out, and how far they can be trusted.
#include "chapters/onevar/real/limits/engine.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/formula/formula_text.h"
#include "platform/text.h"

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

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

}  // namespace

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

// f far out, with the bound on its rounding error, and the value of an overflow kept.
BoundedValue far_value(const RealFunction& f, Extended at) {
  FormulaVariables[f.letter] = at;
  return evaluate_formula_far(f.compiled);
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

}  // namespace orvalto::real::limit_engine
