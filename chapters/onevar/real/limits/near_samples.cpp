// The samples nearest a finite point, in the far mode of the evaluator: it keeps the value of an
// overflow and bounds the error of every value, so that they show what the walk, which looks for
// moderate values, passes over: values beyond the number domain nearer in, digits that run out,
// a pole or a gap in the domain on the way, a wave.
#include "chapters/onevar/real/limits/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

// The samples lie at distances that grow by this factor, from a few Real6 steps off the point.
constexpr Extended NEAR_STEP = 4;
constexpr Extended NEAREST_OFF_ZERO = 1e-15L;
constexpr Extended ROUNDING_STEPS = 64;
// A value is trusted when its error bound is below this share of it.
constexpr Extended TRUSTED_ERROR = 1e-6L;
// So many trusted samples in a row tell how f goes on towards the point.
constexpr std::size_t LEAST_RUN = 4;

struct NearSample {
  Extended distance;
  Extended value = 0;
  bool has_value = false;
  bool trusted = false;
  Extended error = 0;
  FarFailure why = FarFailure::None;
  Extended argument = 0;
};

Extended nearest_sample_distance(Extended point) {
  return std::max(NEAREST_OFF_ZERO, ROUNDING_STEPS * real6_step(point));
}

NearSample near_sample(const Approach& approach, Side side, Extended distance) {
  FormulaVariables[approach.f.letter] = approach.origin + sign_of(side) * distance;
  const BoundedValue bounded = evaluate_formula_far(approach.f.compiled);
  NearSample sample{.distance = distance, .why = FarEvaluationFailure};
  sample.argument = FarOverflowArgument;
  sample.has_value = sample.why == FarFailure::None || sample.why == FarFailure::Overflow;
  if (!sample.has_value) return sample;
  sample.value = bounded.value;
  const Extended error = bounded.error + abs(bounded.low);
  sample.error = error;
  // A value that underflows is 0 to within the far range, which is far below anything shown.
  constexpr Extended NEGLIGIBLE_ERROR = 1e-30L;
  sample.trusted = error <= TRUSTED_ERROR * abs(bounded.value) || error <= NEGLIGIBLE_ERROR;
  return sample;
}

// Where the walk must stop: where f, after having values, has none, as exp(1/x) beyond e^9000
// on the way from 0.01 to 0, or changes sign through huge values, as 1/x^5 does at 0.
bool barrier_between(const NearSample& nearer, const NearSample& farther) {
  if (!nearer.has_value) return false;
  if (!farther.has_value)
    return farther.why == FarFailure::Domain || farther.why == FarFailure::FarOverflow;
  return nearer.value * farther.value < 0 && abs(nearer.value) > HUGE_VALUE &&
         abs(farther.value) > HUGE_VALUE;
}

struct Sequence {
  std::vector<Extended> values;
  std::vector<Extended> errors;
};

struct NearSamples {
  std::vector<NearSample> samples;
  // The distance beyond which the walk has crossed something; infinity where it has not.
  Extended barrier = std::numeric_limits<Extended>::infinity();
};

NearSamples near_samples(const Approach& approach, Side side) {
  NearSamples near;
  const auto add = [&](Extended distance, bool at_zero) {
    near.samples.push_back(near_sample(approach, side, distance));
    const std::size_t count = near.samples.size();
    const NearSample& last = near.samples.back();
    // At 0 itself f may have no value even where it has none on the way there either, as
    // exp(1/x) between 1E-4 and 0, beyond the far range; where it is huge or overflows beside 0,
    // that is a pole. Where only the digits run out beside it, as in (1-cos(x))/x^2, the gap at 0
    // is a hole that the way may cross.
    const auto wild = [](const NearSample& beside) {
      return beside.has_value ? abs(beside.value) > HUGE_VALUE
                              : beside.why != FarFailure::Precision;
    };
    const bool blocked = at_zero ? !last.has_value && count > 1 && wild(near.samples[count - 2])
                                 : count > 1 && barrier_between(near.samples[count - 2], last);
    if (!blocked) return true;
    near.barrier = count > 1 ? near.samples[count - 2].distance : 0;
    near.samples.pop_back();
    return false;
  };
  for (Extended d = nearest_sample_distance(approach.origin); d <= FARTHEST_DISTANCE;
       d *= NEAR_STEP) {
    // Where the way crosses 0, as from 0.01 towards -0.1, the samples beside 0 and at 0 itself
    // show what lies between, where so many functions have no value: exp(1/x), 1/x^5.
    const Extended crossing = abs(approach.origin);
    if (approach.origin * sign_of(side) < 0 && d > crossing && d / NEAR_STEP < crossing) {
      const Extended beside = crossing * (1 - 1 / NEAR_STEP / NEAR_STEP);
      if (!add(beside, false) || !add(crossing, true)) break;
    }
    if (!add(d, false)) break;
  }
  return near;
}

// Beyond the far range nearer the point than the trusted samples, exp's argument must grow
// towards the point for the values to: in exp(1/x) near 1E-4 it settles at 1E4, and the value at
// the point, e^10000, is finite.
bool argument_settles(std::span<const NearSample> nearer) {
  constexpr Extended GROWTH = 1.01L;
  for (std::size_t k = 0; k + 1 < nearer.size(); ++k) {
    const NearSample& near = nearer[k];
    const NearSample& far = nearer[k + 1];
    if (near.why != FarFailure::FarOverflow || far.why != FarFailure::FarOverflow) continue;
    if (!(near.argument > GROWTH * far.argument)) return true;
  }
  return false;
}

// Where the trusted samples nearest the point begin, and how many follow in a row.
struct Run {
  std::size_t first = 0;
  std::size_t count = 0;
};

Run nearest_run(std::span<const NearSample> samples) {
  Run run;
  while (run.first < samples.size() && !samples[run.first].trusted) ++run.first;
  while (run.first + run.count < samples.size() && samples[run.first + run.count].trusted) {
    ++run.count;
  }
  return run;
}

// The values grow towards the point without slackening, as those of a pole or a logarithm do:
// 1/x^5 near 1E-8 climbs to 1E40 and stops there.
bool grows_on(std::span<const NearSample> run) {
  constexpr Extended SLACKENING = 0.99L;
  if (!(abs(run[0].value) > LEAST_UNBOUNDED_VALUE)) return false;
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    if (!(run[k].value * run[0].value > 0 && abs(run[k].value) > abs(run[k + 1].value))) {
      return false;
    }
  }
  for (std::size_t k = 0; k + 2 < run.size(); ++k) {
    const Extended nearer = abs(run[k].value) - abs(run[k + 1].value);
    const Extended farther = abs(run[k + 1].value) - abs(run[k + 2].value);
    if (nearer < SLACKENING * farther) return false;
  }
  return true;
}

// The nearest values have come to rest.
bool rests(std::span<const NearSample> run) {
  constexpr Extended REST = 1e-7L;
  const Extended scale = std::max<Extended>(1, abs(run[0].value));
  return abs(run[0].value - run[1].value) <= REST * scale &&
         abs(run[1].value - run[2].value) <= NEAR_STEP * REST * scale;
}

// The values turn again and again, beyond their error bounds, and their swings do not die down
// towards the point, as those of sgn(sin(1/x)) or sin(1/x)/1000 at 0: a wave at any size.
bool wave_persists(std::span<const NearSample> run) {
  constexpr int WAVE_TURNS = 2;
  constexpr Extended DYING = 0.5L;
  constexpr Extended BEYOND_NOISE = 64;
  constexpr Extended ROUNDING = 0x1p-60L;
  // Steps within the noise between two that turn, as a wave of pieces rests between its jumps.
  int turns = 0;
  Extended before = 0;
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    const Extended noise = std::max(run[k].error + ROUNDING * abs(run[k].value),
                                    run[k + 1].error + ROUNDING * abs(run[k + 1].value));
    const Extended step = run[k].value - run[k + 1].value;
    if (!(abs(step) > BEYOND_NOISE * noise)) continue;
    if (before * step < 0) ++turns;
    before = step;
  }
  if (turns < WAVE_TURNS) return false;
  const auto spread = [](std::span<const NearSample> part) {
    const auto [low, high] = std::ranges::minmax(part, {}, &NearSample::value);
    return high.value - low.value;
  };
  const std::size_t half = run.size() / 2;
  return spread(run.first(half)) > DYING * spread(run.subspan(half));
}

// Where the evaluator refuses the values nearer in, those it gives may still lead to the limit:
// (ln(1+100*x)-(100*x-5000*x^2))/x^3 near 0 is 333333.33-2.5E7*x. Richardson's extrapolation
// cancels one power of the distance after the other; the estimate keeps the digits that the
// error bounds of the values leave.
Value series_limit(std::span<const NearSample> run) {
  constexpr std::size_t POINTS = 8;
  // Each column can double the errors of the one before.
  constexpr Extended ERROR_GAIN = 16;
  std::vector<Extended> values;
  Extended error = 0;
  for (const NearSample& sample : run.first(std::min(run.size(), POINTS))) {
    values.push_back(sample.value);
    error = std::max(error, sample.error);
  }
  const Extended tolerance = ERROR_GAIN * error;
  // A series in the square of the distance, as that of an odd function over x^5, has its terms
  // a column apart; where it is not one, its estimates do not agree.
  for (const Extended factor : {NEAR_STEP, NEAR_STEP * NEAR_STEP}) {
    // Taken where two estimates in a row change it by no more than the errors allow.
    const std::vector<Extended> estimates = richardson_diagonal(values, factor);
    for (std::size_t m = 3; m < estimates.size(); ++m) {
      if (abs(estimates[m] - estimates[m - 1]) <= tolerance &&
          abs(estimates[m - 1] - estimates[m - 2]) <= tolerance) {
        return held_digits(estimates[m - 1], tolerance);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

Value limit_digits_near(const Approach& approach, Side side, Extended limit) {
  // Besides the near samples, a grid twice as fine from the nearest of them that has a digit out
  // to the barrier: more samples where the values are both exact enough and near enough.
  constexpr Extended FINE_STEP = 2;
  const NearSamples near = near_samples(approach, side);
  Sequence coarse;
  for (const NearSample& sample : near.samples) {
    if (!sample.has_value) continue;
    coarse.values.push_back(sample.value);
    coarse.errors.push_back(sample.error);
  }
  Extended error = limit_error(coarse.values, coarse.errors, limit);
  // A value whose error bound leaves not even its first digit does not begin the grid.
  const auto first = std::ranges::find_if(near.samples, [](const NearSample& sample) {
    return sample.has_value && 2 * sample.error < abs(sample.value);
  });
  if (first != near.samples.end()) {
    Sequence fine;
    const Extended farthest = std::min(near.barrier, FARTHEST_DISTANCE);
    for (Extended d = first->distance; d <= farthest; d *= FINE_STEP) {
      const NearSample sample = near_sample(approach, side, d);
      if (!sample.has_value) break;
      fine.values.push_back(sample.value);
      fine.errors.push_back(sample.error);
    }
    error = std::min(error, limit_error(fine.values, fine.errors, limit));
  }
  return held_limit_digits(limit, error);
}

NearVerdict near_verdict(const Approach& approach, Side side) {
  // The nearest samples of a run tell how f goes on towards the point; farther out it may turn,
  // as exp(0.1/x)*x^20 does at 0.005.
  constexpr std::size_t LOOKED_AT = 5;
  const NearSamples near = near_samples(approach, side);
  NearVerdict verdict{.barrier = near.barrier};
  const auto samples = std::span(near.samples);
  const Run trusted = nearest_run(samples);
  if (trusted.count < LEAST_RUN) return verdict;
  const auto all = samples.subspan(trusted.first, trusted.count);
  const auto run = all.first(std::min(all.size(), LOOKED_AT));
  const auto nearer = samples.first(trusted.first);
  if (wave_persists(all)) {
    verdict.kind = NearVerdict::Wave;
  } else if (rests(run)) {
    verdict.kind = NearVerdict::Rests;
    verdict.value = run[0].value;
  } else if (grows_on(run)) {
    verdict.kind = argument_settles(nearer) ? NearVerdict::Beyond : NearVerdict::Grows;
    verdict.value = formula_sign(run[0].value) * INFINITE_LIMIT;
  } else {
    verdict.kind = NearVerdict::Moves;
    verdict.series = series_limit(all);
  }
  return verdict;
}

}  // namespace orvalto::real::limit_engine
