// The limit at either end of the axis from the far samples: rest, extrapolation or growth.
#include "chapters/onevar/real/limits/engine.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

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

// A power that passes even the far range tells nothing of the growth where an exponential may
// still overtake it, or it the exponential: x^1000 leaves the far range near x = 1E4, long before
// exp(1E-6*x) overtakes it near 1E10, and exp(x)-x^1000 turns near 9000. 1/x^5000 comes down for
// good, and x^2*exp(x) or exp(x)*exp(2*x) grow on, as no power of theirs passes the far range.
bool power_hides_exponential(const RealFunction& f, Extended at) {
  constexpr std::array EXPONENTIALS{FunctionCode::Exp, FunctionCode::Sinh, FunctionCode::Cosh};
  const std::string_view text = f.compiled;
  if (std::ranges::none_of(EXPONENTIALS, [&](char code) { return contains(text, code); })) {
    return false;
  }
  for (std::size_t power = text.find('^'); power != std::string_view::npos;
       power = text.find('^', power + 1)) {
    const std::string exponent(
        text.substr(power + 1, text.find_first_not_of("-0123456789.E", power + 1) - power - 1));
    const Extended n = std::strtold(exponent.c_str(), nullptr);
    if (abs(n) * std::log(abs(at)) > FAR_EXPONENT_LIMIT) return true;
  }
  return false;
}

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
      if (!power_hides_exponential(f, x) &&
          (FarOverflowArgument == 0 || watch.grows(FarOverflowArgument))) {
        continue;
      }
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
    if (FarEvaluationFailure != FarFailure::FarOverflow) continue;
    const bool hidden = power_hides_exponential(f, x);
    if (FarOverflowArgument == 0 && !hidden) continue;
    if (hidden || !watch.grows(FarOverflowArgument)) {
      known = abs(x);
      return false;
    }
  }
  return true;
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

}  // namespace

// The points of the grid beyond the last sample, out to the farthest.
std::vector<Extended> onward_points(const FarSample& last, Side end) {
  std::vector<Extended> points;
  for (Extended x = FIRST_FAR_POINT; x <= INFINITE_LIMIT; x *= FAR_STEP) {
    if (x > abs(last.at)) points.push_back(sign_of(end) * x);
  }
  return points;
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

}  // namespace orvalto::real::limit_engine
