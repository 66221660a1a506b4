#include "chapters/onevar/real/integrals.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "chapters/onevar/real/limits.h"
#include "engine/formula/decimal.h"
#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

// A coarse grid may meet the tolerance and still get the last digit wrong, or miss a narrow peak:
// x = 1/u makes every peak that lies far out a narrow one.
// Over a long interval a grid may also agree with the next because both miss an oscillation in the
// same way: sin(x)^2 on [0, 1E5] settles on 49999.3932 at steps near π. Each settled estimate is
// confirmed off the grid.
constexpr SimpsonLimits PROPER_LIMITS{
    .tolerance = 1e-4L, .divergent_change = 5, .min_intervals = 2048, .confirmed_up_to = 1'050'000};
// An improper integral is shown to 1/30 only, but over a long interval a grid that an oscillation
// outruns gives estimates that wander at random, and two of them may agree by chance to a
// hundredth: sin(x)/x on [0, 1.12E6] settled on 1.64. They rarely agree to a thousandth.
constexpr SimpsonLimits IMPROPER_LIMITS{
    .tolerance = 1e-3L, .divergent_change = 5, .min_intervals = 8192};
constexpr int IMPROPER_STEPS_PER_UNIT = 30;
// An integral that looks divergent is tried once more, to the rounding of values so large.
constexpr Extended PATIENT_TOLERANCE_PER_VALUE = 1e-10L;

// An estimate beyond this that does not settle is taken for divergence.
constexpr Extended RUNAWAY_ESTIMATE = 1e10L;
// sin(2*π) is not quite 0.
constexpr Extended ROUNDING_NOISE = 1e-9L;

IntegralOutcome outcome_of(const SimpsonResult& result) {
  switch (result.outcome) {
    case SimpsonOutcome::Converged: return IntegralOutcome::Obtained;
    case SimpsonOutcome::BrokenOff: return IntegralOutcome::BrokenOff;
    case SimpsonOutcome::Divergent: return IntegralOutcome::Divergent;
    default:
      return abs(result.value) > RUNAWAY_ESTIMATE ? IntegralOutcome::Divergent
                                                  : IntegralOutcome::Impossible;
  }
}

std::string bracketed(const RealFunction& f) {
  return concat('(', std::string_view(f.compiled).substr(0, f.compiled.size() - 1), ')');
}

// f(1/u)/u^2, whose integral near 0 is that of f near infinity.
RealFunction with_reciprocal_variable(const RealFunction& f) {
  std::string text;
  for (const char c : bracketed(f)) text += c == 'X' ? "(1/X)" : concat(c);
  return {text + "/X^2,"};
}

// How close the examination of an end comes to it: near 0 the least Real6; elsewhere this many of
// the end's steps, closer than which a Real6 puts the point too coarsely.
constexpr Extended SMALLEST_DISTANCE = 0x1p-127L;
constexpr Extended STORED_STEPS = 0x1p-30L;
// Where the distance is measured from the number that the formula has, the points may come
// closer: the farther the samples reach, the less the rest beyond them depends on its model.
constexpr Extended HELD_STORED_STEPS = 0x1p-34L;

enum class Pole : std::uint8_t {
  Divergent,
  Doubtful,  // nothing can be said about the integral next to the end
  Harmless,  // integrable; if Simpson's rule fails next to it, that does not mean divergence
};

// The integral next to an end where f has no value. With the distance to the end written as
// e^-s it is that of g(s) = f * distance over s up to infinity. Where g falls like e^(-a*s), as
// for f = 1/x^(1-a), or like s^-k, as for f = 1/(x*ln(x)^k), the rest beyond the last sample
// follows; g that falls no faster than 1/s, or not at all, as for 1/x, makes the integral diverge.
struct EndPiece {
  Pole pole = Pole::Doubtful;
  Value integral;  // from the end to the start of the piece
};

struct ShellSample {
  Extended s;
  Extended g;
};

// g at about the given distance from the end, and the distance that the stored point really has.
using ShellPoint = std::function<std::optional<ShellSample>(Extended distance)>;

// The distance is measured from `end` as the formula has it: a typed 2.72 is held there to more
// digits than by the stored point, and a model of the end fitted to the distance from the stored
// point is off by the rounding.
ShellPoint near_end(const Integrand& f, Extended end, Side inside) {
  return [f, end, inside](Extended distance) -> std::optional<ShellSample> {
    const Real6 at = end + sign_of(inside) * distance;
    const Extended stored = sign_of(inside) * (at - end);
    const Value value = f(at);
    if (stored <= 0 || !value) return std::nullopt;
    return ShellSample{-std::log(stored), *value * stored};
  };
}

// At the end 0 of f(1/u)/u^2 the evaluator would refuse the quotient of two tiny values, so the
// samples are taken of f itself, far out: g = f(x) * |x| at x = 1/u.
ShellPoint far_out(const RealFunction& f, Side inside) {
  return [&f, inside](Extended distance) -> std::optional<ShellSample> {
    const Real6 at = sign_of(inside) / distance;
    const Value value = f(at);
    if (!fits_real6(at) || !value) return std::nullopt;
    return ShellSample{std::log(abs(at)), *value * abs(at)};
  };
}

// From the distance `length` in to `nearest`, or as far as g has values: where the evaluator gives
// up, as it does on x^5*exp(-x) beyond 85, the samples are spread over the stretch before. The
// evaluator also makes a tiny value 0, as 1/(x*ln(x)) beyond 1E36, so a 0 after values that were
// not counts as no value.
constexpr int FIRST_SAMPLES = 400;

std::vector<ShellSample> shell_samples(const ShellPoint& point, Extended length, Extended nearest,
                                       int count = FIRST_SAMPLES) {
  constexpr int HALVINGS = 40;
  const Extended first = -std::log(length);
  Extended last = -std::log(nearest);
  const auto start = point(length);
  if (last <= first || !start) return {};
  const auto sample_at = [&](Extended s) -> std::optional<ShellSample> {
    const auto sample = point(std::exp(-s));
    if (!sample || (sample->g == 0 && start->g != 0)) return std::nullopt;
    return sample;
  };
  if (!sample_at(last)) {
    Extended defined = first;
    for (int i = 0; i < HALVINGS; ++i) {
      const Extended middle = (defined + last) / 2;
      (sample_at(middle) ? defined : last) = middle;
    }
    last = defined;
  }
  std::vector<ShellSample> samples;
  for (int i = 0; i <= count; ++i) {
    const auto sample = sample_at(first + (last - first) * i / count);
    if (!sample) return {};
    samples.push_back(*sample);
  }
  return samples;
}

// The trapezoid sum over every `stride`-th sample.
Extended trapezoid_sum(std::span<const ShellSample> samples, std::size_t stride = 1) {
  Extended sum = 0;
  for (std::size_t i = stride; i < samples.size(); i += stride) {
    const ShellSample& inner = samples[i - stride];
    sum += (samples[i].g + inner.g) / 2 * (samples[i].s - inner.s);
  }
  return sum;
}

// The integral of g over the samples' stretch, from ever more samples until two estimates (each a
// trapezoid sum improved by the one of half the samples) agree; none where they never do, as for
// a piece so long that g oscillates between the samples. Improper integrals are shown to 1/30, so
// the piece must be right to well below that, also where the integral is huge.
Value resolved_sum(const ShellPoint& point, Extended length, Extended nearest) {
  constexpr int MOST_SAMPLES = 25600;
  constexpr Extended ABSOLUTE = 1e-4L;
  constexpr Extended RELATIVE = 1e-10L;
  Value previous;
  for (int count = FIRST_SAMPLES; count <= MOST_SAMPLES; count *= 2) {
    const std::vector<ShellSample> samples = shell_samples(point, length, nearest, count);
    if (samples.size() != static_cast<std::size_t>(count) + 1) return std::nullopt;
    const Extended fine = trapezoid_sum(samples);
    const Extended estimate = fine + (fine - trapezoid_sum(samples, 2)) / 3;
    if (previous && abs(estimate - *previous) <= ABSOLUTE + RELATIVE * abs(estimate)) {
      return estimate;
    }
    previous = estimate;
  }
  return std::nullopt;
}

// The local rates of decay on the outer stretches of the samples, by e^-s and by a power of s.
struct Decay {
  std::vector<Extended> exponential;
  std::vector<Extended> power;
  Extended stretch = 0;  // the length in s of each

  static bool steady(const std::vector<Extended>& rates) {
    constexpr Extended SPREAD = 0.02L;
    constexpr Extended ROUNDING = 1e-9L;
    const auto [low, high] = std::ranges::minmax(rates);
    return high - low <= SPREAD * abs(rates.back()) + ROUNDING;
  }
};

std::optional<Decay> decay_of(std::span<const ShellSample> samples) {
  constexpr std::size_t STRETCHES = 4;
  const std::size_t half = samples.size() / 2;
  const std::size_t length = (samples.size() - 1 - half) / STRETCHES;
  if (length == 0) return std::nullopt;
  Decay decay;
  for (std::size_t i = 0; i < STRETCHES; ++i) {
    const ShellSample& inner = samples[half + i * length];
    const ShellSample& outer = samples[half + (i + 1) * length];
    if (!(inner.g * outer.g > 0)) return std::nullopt;
    const Extended fall = std::log(abs(inner.g)) - std::log(abs(outer.g));
    decay.exponential.push_back(fall / (outer.s - inner.s));
    decay.power.push_back(fall / (std::log(outer.s) - std::log(inner.s)));
    decay.stretch = std::max(decay.stretch, outer.s - inner.s);
  }
  return decay;
}

// How little g may change over the samples and still be taken for level. Where the singular point
// is known to the last digit, only the rounding of the values limits that, and 1/x^0.99999 at 0
// is told from 1/x. Where it is only known to the rounding of its text, as pi/2, g levels off
// next to the point: tan(x) there misses the pole by a rounding.
constexpr Extended EXACT_LEVEL = 1e-8L;
constexpr Extended ROUNDED_LEVEL = 1e-3L;

// The rate that the local rates of decay settle on, which the rest beyond the samples needs.
// Beside the power of the distance, a term such as the exp of exp(-x)/x^0.9999 at 0 changes them
// by a geometric progression, whose limit follows; otherwise they are taken as they are, with
// their last change for the error.
struct SettledRate {
  Extended rate;
  Extended error;
};

SettledRate settled_rate(std::span<const Extended> rates) {
  constexpr Extended CLEARLY_SHRINKING = 0.8L;
  const std::size_t last = rates.size() - 1;
  const Extended change = rates[last] - rates[last - 1];
  const Extended before = rates[last - 1] - rates[last - 2];
  const Extended ratio = before == 0 ? 0 : change / before;
  if (ratio <= 0 || ratio >= CLEARLY_SHRINKING) return {rates[last], abs(change)};
  const Extended correction = change * ratio / (1 - ratio);
  return {rates[last] + correction, abs(correction * ratio)};
}

// Improper integrals are shown to 1/30.
constexpr Extended REST_ERROR = 1e-2L;

EndPiece examine_end(const ShellPoint& point, Extended length, Extended nearest, Extended level) {
  constexpr Extended HARMONIC = 1e-6L;
  constexpr Extended CLEARLY_FASTER = 1e-3L;
  constexpr Extended NEGLIGIBLE = 1e-7L;
  const std::vector<ShellSample> samples = shell_samples(point, length, nearest);
  if (samples.size() < 2) return {};
  const ShellSample& last = samples.back();
  // What lies beyond the last sample is added to the integral over the samples, where that is sure.
  const auto harmless = [&](Extended rest) -> EndPiece {
    const Value sum = resolved_sum(point, length, nearest);
    return sum ? EndPiece{Pole::Harmless, *sum + rest} : EndPiece{};
  };
  if (last.g == 0) return harmless(0);
  const auto decay = decay_of(samples);
  if (!decay) return {};

  // g levels off at the residue: 1/x.
  Extended change = 0;
  for (const Extended r : decay->exponential) change += abs(r) * decay->stretch;
  if (change <= level) return {Pole::Divergent};
  // A steady rate is no power of s: s^-k changes its rate from stretch to stretch.
  const Extended rate = decay->exponential.back();
  if (Decay::steady(decay->exponential)) {
    if (rate < 0) return {Pole::Divergent};
    const auto limit = settled_rate(decay->exponential);
    // A rate that the extrapolation takes to 0 or below bounds no rest.
    if (!(limit.rate > 0)) return {};
    const Extended rest = last.g / limit.rate;
    if (abs(rest) * limit.error / limit.rate > REST_ERROR) return {};
    return harmless(rest);
  }
  const Extended power = decay->power.back();
  if (Decay::steady(decay->power)) {
    if (power < 1 - CLEARLY_FASTER || abs(power - 1) <= HARMONIC) return {Pole::Divergent};
    if (power > 1 + CLEARLY_FASTER) return harmless(last.g * last.s / (power - 1));
    return {};
  }
  // Falling faster and faster, as s*e^-s does for ln(x) at 0: what is left is negligible.
  const Extended slowest = std::ranges::min(decay->exponential);
  const bool speeds_up = std::ranges::is_sorted(decay->exponential);
  if (slowest > 0 && speeds_up && abs(last.g) / slowest < NEGLIGIBLE) return harmless(0);
  return {};
}

// Where the integration really starts or stops.
struct End {
  Real6 at;
  bool moved = false;
  Pole pole = Pole::Harmless;
  Value left_out = 0;
};

// An end as typed: the stored point, and the number that the text stands for, with the level of
// examine_end that the certainty of that number allows.
struct StretchEnd {
  Real6 at;
  Extended point = at;
  bool held = false;  // the formula has the same number to its last digit
  // The end 1/c of f(1/u)/u^2; `point` is c. Next to it the samples are taken of f next to c,
  // whose distance from c is exact, where 1/u rounds it.
  bool reciprocal = false;

  Extended level() const { return held ? EXACT_LEVEL : ROUNDED_LEVEL; }
  Extended nearest() const {
    return std::max(SMALLEST_DISTANCE, abs(point) * (held ? HELD_STORED_STEPS : STORED_STEPS));
  }
};

// A plain decimal is the very number that the same text in the formula gives; any other text, as
// pi/2 or 1/3, is only known to its rounding.
StretchEnd typed_end(const TypedPoint& typed) {
  std::string_view text = trimmed(typed.text);
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const auto decimal = decimal_value(text);
  if (!decimal) return {typed.value};
  return {typed.value, negative ? -*decimal : *decimal, true};
}

StretchEnd reciprocal_end(const StretchEnd& end) {
  return {Real6(1 / end.point), end.point, end.held, true};
}

// An end where f has no value is left out: the integral over the piece next to it, a thousandth
// of the interval or more, is that of examine_end, and Simpson's rule takes the rest. `original`,
// where there is one, is the f of f(1/u)/u^2.
std::optional<End> defined_end(const RealFunction& f, const StretchEnd& typed, Real6 other_end,
                               Side inside, const std::optional<RealFunction>& original) {
  const Real6 end = typed.at;
  constexpr Extended PIECE = 1e-3L;
  constexpr Extended FARTHEST_POINT = 1e36L;
  constexpr Extended LARGEST_PIECE = 0.1L;
  if (value_at_point(f, end)) return End{end};
  // Next to the end f may have no value for a while, as x^5*exp(-x) far out, where exp underflows.
  // The end itself may have one that the rounding of the end made up, as ln(sin(x)) at π has.
  Real6 at = end;
  for (Extended piece = PIECE; piece <= LARGEST_PIECE && (at == end || !f(at)); piece *= 2) {
    at = end + sign_of(inside) * piece * abs(other_end - end);
  }
  if (at == end || !f(at)) return std::nullopt;
  if (original && end == 0) {
    const EndPiece piece =
        examine_end(far_out(*original, inside), abs(at), 1 / FARTHEST_POINT, EXACT_LEVEL);
    return End{at, true, piece.pole, piece.integral};
  }
  // Over a long interval the piece may be too long for its samples, which lie evenly in the
  // logarithm of the distance: sin(x)/x oscillates between them a thousand units from 0. A shorter
  // piece leaves more to Simpson's rule, which resolves it.
  constexpr Extended SHORTER = 1.0L / 16;
  constexpr int SHORTENINGS = 4;
  const bool in_x = typed.reciprocal && original;
  const Side x_inside = inside == Side::Left ? Side::Right : Side::Left;
  const ShellPoint point =
      in_x ? near_end(*original, typed.point, x_inside) : near_end(f, typed.point, inside);
  const auto piece_up_to = [&](Real6 start) {
    const Extended length = abs((in_x ? 1 / start : Extended(start)) - typed.point);
    return examine_end(point, length, typed.nearest(), typed.level());
  };
  EndPiece piece = piece_up_to(at);
  Real6 nearer = at;
  for (int i = 0; i < SHORTENINGS && piece.pole == Pole::Doubtful; ++i) {
    nearer = end + (nearer - end) * SHORTER;
    if (nearer == end || !f(nearer)) break;
    const EndPiece shorter = piece_up_to(nearer);
    if (shorter.pole == Pole::Doubtful) continue;
    at = nearer;
    piece = shorter;
  }
  return End{at, true, piece.pole, piece.integral};
}

// The sample of the largest magnitude.
struct Peak {
  Extended at = 0;
  Extended height = 0;

  void include(Extended place, Value value) {
    if (value && abs(*value) > height) *this = {place, abs(*value)};
  }
};

// The estimates of a huge integral, or over a very long interval, also change by a lot; they get
// a second chance with a tolerance to match.
SimpsonResult once_more_if_divergent(const Integrand& f, Extended a, Extended b,
                                     const SimpsonResult& result) {
  if (result.outcome != SimpsonOutcome::Divergent) return result;
  const Extended tolerance =
      std::max(PROPER_LIMITS.tolerance, PATIENT_TOLERANCE_PER_VALUE * abs(result.value));
  const SimpsonResult patient = simpson_with_doubling(f, a, b, {.tolerance = tolerance});
  return patient.converged() || patient.outcome == SimpsonOutcome::BrokenOff ? patient : result;
}

// Climbs from the peak of the samples and looks whether the top is a spike that no grid resolves;
// if so, where it is.
Value pole_beside(const Integrand& f, Peak peak, Extended a, Extended b) {
  constexpr int HALVINGS = 40;
  constexpr Extended SPIKE = 100;
  const auto inside = [&](Extended x) { return in_range(a, b, x) ? f(x) : Value(); };
  Extended step = (b - a) / PROPER_LIMITS.min_intervals;
  for (int i = 0; i < HALVINGS; ++i, step /= 2) {
    for (const Extended x : {peak.at - step, peak.at + step}) peak.include(x, inside(x));
  }
  const Extended finest_step = (b - a) / PROPER_LIMITS.max_intervals;
  const Value left = inside(peak.at - finest_step);
  const Value right = inside(peak.at + finest_step);
  const bool spike = left && right && peak.height > SPIKE * std::max(abs(*left), abs(*right));
  return spike ? Value(peak.at) : Value();
}

// Whether the integral diverges at a pole inside, judged on both sides as at an end.
bool diverges_at(const Integrand& f, Real6 pole, Extended a, Extended b) {
  constexpr Extended PIECE = 1e-3L;
  // The climb to the top of the spike finds the pole only so closely.
  constexpr Extended CLIMB_PRECISION = 1e-11L;
  const Extended nearest =
      std::max({SMALLEST_DISTANCE, abs(pole) * STORED_STEPS, CLIMB_PRECISION * (b - a)});
  const Extended length = PIECE * (b - a);
  const auto diverges_on = [&](Side side, Extended room) {
    return examine_end(near_end(f, pole, side), std::min(length, room), nearest, ROUNDED_LEVEL)
               .pole == Pole::Divergent;
  };
  return diverges_on(Side::Left, pole - a) || diverges_on(Side::Right, b - pole);
}

Integral integrate_proper(const Integrand& f, Extended a, Extended b) {
  bool is_area = true;
  Peak peak;
  const Integrand watched = [&](Extended at) {
    const Value value = f(at);
    if (value && *value < -ROUNDING_NOISE) is_area = false;
    peak.include(at, value);
    return value;
  };
  SimpsonResult result = simpson_with_doubling(watched, a, b, PROPER_LIMITS);
  const bool settled = result.outcome == SimpsonOutcome::Converged;
  if (!settled && result.outcome != SimpsonOutcome::Divergent) {
    return {outcome_of(result), result.value, false, is_area};
  }
  // The two poles of tan(x) on [-2, 2] cancel on every grid. And a function that has a value
  // everywhere, and no pole between the samples, cannot have a divergent integral: its estimates
  // fail to settle because the grid is too coarse, as for x*sin(x) on [0, 1E7].
  const Value pole = pole_beside(f, peak, a, b);
  if (pole) {
    const bool divergent = diverges_at(f, *pole, a, b);
    return {divergent ? IntegralOutcome::Divergent : IntegralOutcome::Impossible, result.value,
            false, is_area};
  }
  result = once_more_if_divergent(watched, a, b, result);
  Integral integral{outcome_of(result), result.value, false, is_area,
                    integration_error(result).value_or(0)};
  if (integral.outcome == IntegralOutcome::Divergent)
    integral.outcome = IntegralOutcome::Impossible;
  return integral;
}

struct Stretch {
  RealFunction f;
  StretchEnd a;
  StretchEnd b;
  std::string bounds;
  std::optional<RealFunction> original = {};  // when f is that of f(1/u)/u^2
  // An end is a step of ent, sgn or bo: there f has the value of one side only.
  bool between_steps = false;
};

// f, but at each end the value next to it inside.
Integrand inside_ends(const RealFunction& f, Real6 a, Real6 b) {
  return [f, a, b](Extended x) -> Value {
    const Real6 at = x;
    if (at == a) return f(nudged(a, b));
    if (at == b) return f(nudged(b, a));
    return f(at);
  };
}

Integral simpson_integrate(const Stretch& stretch, bool part_of_improper,
                           const std::function<void(Extended)>& show_estimate) {
  const auto lower = defined_end(stretch.f, stretch.a, stretch.b.at, Side::Right, stretch.original);
  const auto upper = defined_end(stretch.f, stretch.b, stretch.a.at, Side::Left, stretch.original);
  if (!lower || !upper) return {.improper = true};
  const bool moved = lower->moved || upper->moved;
  if (!moved && !part_of_improper) {
    const Real6 a = stretch.a.at;
    const Real6 b = stretch.b.at;
    return integrate_proper(stretch.between_steps ? inside_ends(stretch.f, a, b) : stretch.f, a, b);
  }

  const Pole worst = std::min(lower->pole, upper->pole);
  if (worst == Pole::Divergent) return {IntegralOutcome::Divergent, 0, true};
  if (!lower->left_out || !upper->left_out || lower->at >= upper->at) return {.improper = true};
  const Easing easing{lower->at, upper->at};
  const auto integrand = [&](Extended s) -> Value {
    const Value value = stretch.f(easing.place(s));
    return value ? *value * easing.speed(s) : value;
  };
  const SimpsonResult result =
      simpson_with_doubling(integrand, easing.a, easing.b, IMPROPER_LIMITS, show_estimate);
  IntegralOutcome outcome = outcome_of(result);
  // The huge value at the end, not the integral, is what keeps the estimates from settling.
  if (outcome == IntegralOutcome::Divergent && moved && worst == Pole::Harmless) {
    outcome = IntegralOutcome::Impossible;
  }
  return {outcome, result.value + *lower->left_out + *upper->left_out, true};
}

// The finite middle, if there is one, and the infinite parts brought near 0 by x = 1/u.
std::vector<Stretch> split_interval(const RealFunction& f, const TypedPoint& a,
                                    const TypedPoint& b) {
  const bool from_infinity = std::isinf(a.value);
  const bool to_infinity = std::isinf(b.value);
  if (!from_infinity && !to_infinity) return {{f, typed_end(a), typed_end(b), ""}};

  const RealFunction reciprocal = with_reciprocal_variable(f);
  if (a.value > 0) return {{reciprocal, {0}, reciprocal_end(typed_end(a)), "", f}};
  if (b.value < 0) return {{reciprocal, reciprocal_end(typed_end(b)), {0}, "", f}};

  const TypedPoint low = from_infinity ? TypedPoint{"-1", -1} : a;
  const TypedPoint high = to_infinity ? TypedPoint{"1", 1} : b;
  std::vector<Stretch> parts{
      {f, typed_end(low), typed_end(high), concat(low.text, ", ", high.text)}};
  if (from_infinity) parts.push_back({reciprocal, {-1}, {0}, concat(a.text, ", -1"), f});
  if (to_infinity) parts.push_back({reciprocal, {0}, {1}, concat("1, ", b.text), f});
  return parts;
}

// By the central difference, or a one-sided one at the edge of the domain.
Value difference_quotient(const RealFunction& f, Real6 at) {
  Real6 left = at - SLOPE_STEP;
  Real6 right = at + SLOPE_STEP;
  Value at_left = f(left);
  Value at_right = f(right);
  if (!at_left) at_left = f(left = at);
  if (!at_right) at_right = f(right = at);
  if (!at_left || !at_right || left == right) return std::nullopt;
  return (*at_right - *at_left) / (right - left);
}

Integral integrate_along_curve(const RealFunction& x, const RealFunction& y, Extended a,
                               Extended b) {
  const auto integrand = [&](Extended t) -> Value {
    const Value height = y(t);
    const Value speed = difference_quotient(x, t);
    return height && speed ? *height * *speed : Value();
  };
  return integrate_proper(integrand, a, b);
}

// The point next to which a step function changes its value, between two points of the grid.
Extended narrowed_step(const RealFunction& step, Real6 left, Real6 right) {
  constexpr int MOST_HALVINGS = 200;
  const Value before = step(left);
  for (int i = 0; i < MOST_HALVINGS; ++i) {
    const Real6 middle = (Extended(left) + right) / 2;
    if (middle == left || middle == right) break;
    (step(middle) == before ? left : right) = middle;
  }
  return right;
}

// The pieces of [a, b] between the steps, each a proper stretch whose ends may be a step.
std::vector<Stretch> pieces_between_steps(const RealFunction& f, Extended a, Extended b) {
  const std::vector<Extended> steps = step_points(f, a, b);
  std::vector<Stretch> pieces;
  Extended start = a;
  for (const Extended end : steps) {
    pieces.push_back({f, {Real6(start)}, {Real6(end)}, "", {}, true});
    start = end;
  }
  pieces.push_back({f, {Real6(start)}, {Real6(b)}, "", {}, true});
  return pieces;
}

// The integral over [a, b] as the sum of those over the pieces between steps.
// A piece next to a point without a value, as ln(abs(x)) has at 0, shows its estimates as an
// improper integral does.
Integral integrate_between_steps(const RealFunction& f, const TypedPoint& a, const TypedPoint& b,
                                 const ShowEstimate& show_estimate) {
  std::vector<Stretch> pieces = pieces_between_steps(f, a.value, b.value);
  pieces.front().a = typed_end(a);
  pieces.back().b = typed_end(b);
  Integral total{IntegralOutcome::Obtained, 0, false, true};
  for (const Stretch& piece : pieces) {
    const Integral integral = simpson_integrate(piece, false, [&](Extended estimate) {
      if (show_estimate) show_estimate({}, estimate);
    });
    total.value += integral.value;
    total.error += integral.error;
    total.improper = total.improper || integral.improper;
    total.is_area = total.is_area && integral.is_area;
    if (!integral.obtained()) {
      total.outcome = integral.outcome;
      break;
    }
  }
  return total;
}

// ent(t), sgn(t), bo(t), and sgn(t) for abs(t), for each of them in f.
std::vector<RealFunction> step_functions(const RealFunction& f) {
  const std::string_view text = f.compiled;
  std::vector<RealFunction> steps;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char code = text[i];
    const bool step = code == FunctionCode::Ent || code == FunctionCode::Sgn ||
                      code == FunctionCode::Bo || code == FunctionCode::Abs;
    if (!step || text[i + 1] != '(') continue;
    const std::size_t close = closing_bracket(text, i + 1);
    if (close == NOT_FOUND) continue;
    // The corner of abs is where the sign of its argument changes.
    const char jumping = code == FunctionCode::Abs ? FunctionCode::Sgn : code;
    steps.push_back({concat(jumping, text.substr(i + 1, close - i), ','), f.letter});
  }
  return steps;
}

}  // namespace

bool has_steps(const RealFunction& f) {
  return !step_functions(f).empty();
}

std::vector<Extended> step_points(const RealFunction& f, Extended a, Extended b) {
  constexpr int GRID = 4096;
  constexpr std::size_t MOST_STEPS = 64;
  std::vector<Extended> points;
  for (const RealFunction& step : step_functions(f)) {
    Real6 left = a;
    Value before = step(left);
    for (int i = 1; i <= GRID; ++i) {
      const Real6 right = a + (b - a) * i / GRID;
      const Value after = step(right);
      if (after != before) points.push_back(narrowed_step(step, left, right));
      // So many steps are too many to integrate one by one.
      if (points.size() > MOST_STEPS) return {};
      left = right;
      before = after;
    }
  }
  std::erase_if(points, [&](Extended x) { return x <= a || x >= b; });
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

Real6 nudged(Real6 at, Extended towards) {
  constexpr Extended STEP = 0x1p-38L;
  const Extended step = std::max(abs(Extended(at)) * STEP, SMALLEST_DISTANCE);
  return at + (towards > at ? step : -step);
}

Real6 Integral::rounded() const {
  return improper ? round_result(value, IMPROPER_STEPS_PER_UNIT) : round_to_4_decimals(value);
}

Value integration_error(const SimpsonResult& result) {
  // Where the estimates settle like h^4, the last one is off by a fifteenth of its change; at the
  // corners of sqrt(1+y'^2), where y' changes its sign on a steep arc, they settle only like h^2,
  // and the last is off by up to a third of it. The change itself bounds both.
  constexpr Extended LEAST_DIGITS = 1e-3L;
  if (result.converged()) return result.change;
  if (result.outcome == SimpsonOutcome::NotConverged &&
      result.change <= LEAST_DIGITS * abs(result.value)) {
    return result.change;
  }
  return std::nullopt;
}

SimpsonResult integrate_properly(const Integrand& f, Extended a, Extended b) {
  return once_more_if_divergent(f, a, b, simpson_with_doubling(f, a, b, PROPER_LIMITS));
}

std::vector<SimpsonResult> integrate_properly(const Integrands& f, std::size_t count, Extended a,
                                              Extended b) {
  // As once_more_if_divergent, without taking the shared samples again.
  SimpsonLimits limits = PROPER_LIMITS;
  limits.patient_tolerance_per_value = PATIENT_TOLERANCE_PER_VALUE;
  return simpson_with_doubling(f, count, a, b, limits);
}

std::vector<SimpsonResult> integrate_between_steps(const Integrands& f, std::size_t count,
                                                   Extended a, Extended b,
                                                   std::span<const Extended> steps) {
  std::vector<SimpsonResult> totals(count, SimpsonResult{SimpsonOutcome::Converged});
  Extended start = a;
  for (std::size_t i = 0; i <= steps.size(); ++i) {
    const Real6 from = start;
    const Real6 to = i < steps.size() ? steps[i] : b;
    const Integrands inside = [&](Extended x, std::span<Extended> values) {
      const Real6 at = x;
      return f(at == from ? nudged(from, to) : at == to ? nudged(to, from) : at, values);
    };
    const std::vector<SimpsonResult> pieces = integrate_properly(inside, count, from, to);
    // ESC ends the whole integration, not only the piece it came in.
    const auto broken_off = [](const SimpsonResult& piece) {
      return piece.outcome == SimpsonOutcome::BrokenOff;
    };
    if (std::ranges::any_of(pieces, broken_off)) {
      for (SimpsonResult& total : totals) total.outcome = SimpsonOutcome::BrokenOff;
      return totals;
    }
    for (std::size_t k = 0; k < count; ++k) {
      SimpsonResult& total = totals[k];
      const SimpsonResult& piece = pieces[k];
      // A piece that ran out of subintervals still counts with its estimate; one that failed
      // fails the whole.
      const bool failed = total.outcome != SimpsonOutcome::Converged &&
                          total.outcome != SimpsonOutcome::NotConverged;
      if (failed) continue;
      const SimpsonOutcome outcome = piece.converged() ? total.outcome : piece.outcome;
      total = {outcome, total.value + piece.value, total.change + piece.change};
    }
    start = to;
  }
  return totals;
}

SimpsonResult integrate_between_steps(const Integrand& f, Extended a, Extended b,
                                      std::span<const Extended> steps) {
  const Integrands one = [&f](Extended x, std::span<Extended> values) {
    const Value value = f(x);
    if (value) values[0] = *value;
    return value.has_value();
  };
  return integrate_between_steps(one, 1, a, b, steps).front();
}

Integral integrate(const RealFunctionState& state, const TypedPoint& a, const TypedPoint& b,
                   const ShowEstimate& show_estimate) {
  const bool infinite = std::isinf(a.value) || std::isinf(b.value);
  Integral total = {IntegralOutcome::Obtained};
  if (state.is_parametric) {
    total = integrate_along_curve(state.x(), state.y(), a.value, b.value);
  } else if (!infinite && has_steps(state.y())) {
    // Simpson's rule converges only like its step across a jump.
    total = integrate_between_steps(state.y(), a, b, show_estimate);
  } else {
    int number = 0;
    for (const Stretch& stretch : split_interval(state.y(), a, b)) {
      const IntegralPart part{number++, stretch.bounds};
      const Extended so_far = total.value;
      total = simpson_integrate(stretch, infinite, [&](Extended estimate) {
        if (show_estimate) show_estimate(part, estimate);
      });
      total.value += so_far;
      if (!total.obtained()) break;
    }
  }
  if (total.obtained() && !fits_real6(total.value)) total.outcome = IntegralOutcome::Impossible;
  return total;
}

}  // namespace orvalto::real
