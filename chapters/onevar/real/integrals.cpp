#include "chapters/onevar/real/integrals.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "chapters/onevar/real/limits.h"
#include "engine/formula/functions.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

// A coarse grid may meet the tolerance and still get the last digit wrong, or miss a narrow peak:
// x = 1/u makes every peak that lies far out a narrow one.
constexpr SimpsonLimits PROPER_LIMITS{
    .tolerance = 1e-4L, .divergent_change = 5, .min_intervals = 2048};
constexpr SimpsonLimits IMPROPER_LIMITS{
    .tolerance = 0.012L, .divergent_change = 5, .min_intervals = 8192};
constexpr int IMPROPER_STEPS_PER_UNIT = 30;

// An estimate beyond this that does not settle is taken for divergence.
constexpr Extended RUNAWAY_ESTIMATE = 1e10L;
// sin(2*π) is not quite 0.
constexpr Extended ROUNDING_NOISE = 1e-9L;

// An end where the function is undefined moves inward by a distance between these.
constexpr Extended LEAST_END_SHIFT = 2e-9L;
constexpr Extended LARGEST_END_SHIFT = 0.01L;
// A pole whose residue is larger than this is not integrable.
constexpr Extended LARGEST_RESIDUE = 0.021L;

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

enum class Pole : std::uint8_t {
  Divergent,
  Doubtful,  // Simpson's rule will tell
  Harmless,  // if Simpson's rule fails here, that does not mean divergence
};

bool changes_sign_near(const RealFunction& f, Extended end, Side inside) {
  bool positive = false;
  bool negative = false;
  for (Extended distance = 1e-6L; distance < 1e-3L; distance *= 1.2L) {
    const Extended value = f(end + sign_of(inside) * distance).value_or(0);
    positive = positive || value > 0;
    negative = negative || value < 0;
  }
  return positive && negative;
}

// Judges by the limit of f(x) * (x - end). Without a limit, and without an estimate of the integral
// next to the end, the product is taken as it is there.
Pole test_pole(const RealFunction& f, Real6 end, Side inside, Value left_out) {
  constexpr Extended CLOSE = 1e-5L;
  constexpr Extended VANISHING = 1e-4L;
  FormulaVariables['T'] = end;
  const RealFunction product{bracketed(f) + "*(X-T),"};
  Value residue = one_sided_limit(product, end, inside);
  if (!residue) {
    if (left_out || changes_sign_near(f, end, inside)) return Pole::Harmless;
    residue = product(end + sign_of(inside) * CLOSE);
  }
  if (!residue) return Pole::Doubtful;
  if (abs(round_result(*residue, IMPROPER_STEPS_PER_UNIT)) > LARGEST_RESIDUE) {
    return Pole::Divergent;
  }
  return abs(*residue) < VANISHING ? Pole::Harmless : Pole::Doubtful;
}

// The integral over the stretch of this signed length that is left out at an end. Unless that is
// negligible, f has to follow a power of the distance there, as 1/sqrt(x) does and 1/(x*ln(x)) not.
Value integral_left_out(const RealFunction& f, Real6 end, Extended length) {
  constexpr Extended NEGLIGIBLE = 1e-3L;
  constexpr Extended RATIO = 1.25L;
  constexpr Extended AGREEMENT = 0.005L;
  const auto rectangle = [&](Extended distance) {
    const Real6 at = end + distance;
    return f(at).value_or(0) * abs(at - end);
  };
  const Extended first = rectangle(length);
  const Extended second = rectangle(RATIO * length);
  const bool simple_pole = abs(second - first) < AGREEMENT * abs(first);
  if (abs(first) < NEGLIGIBLE && !simple_pole) return first;
  const Extended third = rectangle(RATIO * RATIO * length);
  const Extended power = std::log(second / first) / std::log(RATIO);
  const Extended next_power = std::log(third / second) / std::log(RATIO);
  const bool follows_power = power > 0.01L && abs(power - next_power) < AGREEMENT * power;
  const bool is_bounded = power > 0.9L && next_power > 0.9L;
  return follows_power || is_bounded ? first / power : Value();
}

// Where the integration really starts or stops.
struct End {
  Real6 at;
  bool moved = false;
  Pole pole = Pole::Harmless;
  Value left_out = 0;
};

std::optional<End> defined_end(const RealFunction& f, Real6 end, Side inside) {
  if (value_off_poles(f, end)) return End{end};
  for (Extended shift = LEAST_END_SHIFT; shift / 2 <= LARGEST_END_SHIFT; shift *= 2) {
    const Real6 at = end + sign_of(inside) * shift;
    if (at == end || !f(at)) continue;
    const Value left_out = integral_left_out(f, end, at - end);
    return End{at, true, test_pole(f, end, inside, left_out), left_out};
  }
  return std::nullopt;
}

// The sample of the largest magnitude.
struct Peak {
  Extended at = 0;
  Extended height = 0;

  void include(Extended place, Value value) {
    if (value && abs(*value) > height) *this = {place, abs(*value)};
  }
};

// Climbs from the peak of the samples and looks whether the top is a spike that no grid resolves.
bool is_beside_pole(const Integrand& f, Peak peak, Extended a, Extended b) {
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
  return left && right && peak.height > SPIKE * std::max(abs(*left), abs(*right));
}

Integral integrate_proper(const Integrand& f, Extended a, Extended b) {
  bool is_area = true;
  Peak peak;
  const SimpsonResult result = integrate_properly(
      [&](Extended at) {
        const Value value = f(at);
        if (value && *value < -ROUNDING_NOISE) is_area = false;
        peak.include(at, value);
        return value;
      },
      a, b);
  Integral integral{outcome_of(result), result.value, false, is_area};
  // The two poles of tan(x) on [-2, 2] cancel on every grid.
  const bool hides_pole = integral.obtained() && is_beside_pole(f, peak, a, b);
  // A function that is largest at an end, where it has a value, is bounded.
  const bool only_steep =
      integral.outcome == IntegralOutcome::Divergent && (peak.at == a || peak.at == b);
  if (hides_pole || only_steep) integral.outcome = IntegralOutcome::Impossible;
  return integral;
}

struct Stretch {
  RealFunction f;
  Extended a;
  Extended b;
  std::string bounds;
};

Integral simpson_integrate(const Stretch& stretch, bool part_of_improper,
                           const std::function<void(Extended)>& show_estimate) {
  const auto lower = defined_end(stretch.f, stretch.a, Side::Right);
  const auto upper = defined_end(stretch.f, stretch.b, Side::Left);
  if (!lower || !upper) return {.improper = true};
  const bool moved = lower->moved || upper->moved;
  if (!moved && !part_of_improper) return integrate_proper(stretch.f, stretch.a, stretch.b);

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
  if (!from_infinity && !to_infinity) return {{f, a.value, b.value, ""}};

  const RealFunction reciprocal = with_reciprocal_variable(f);
  if (a.value > 0) return {{reciprocal, 0, 1 / a.value, ""}};
  if (b.value < 0) return {{reciprocal, 1 / b.value, 0, ""}};

  const TypedPoint low = from_infinity ? TypedPoint{"-1", -1} : a;
  const TypedPoint high = to_infinity ? TypedPoint{"1", 1} : b;
  std::vector<Stretch> parts{{f, low.value, high.value, concat(low.text, ", ", high.text)}};
  if (from_infinity) parts.push_back({reciprocal, -1, 0, concat(a.text, ", -1")});
  if (to_infinity) parts.push_back({reciprocal, 0, 1, concat("1, ", b.text)});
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

}  // namespace

Real6 Integral::rounded() const {
  return improper ? round_result(value, IMPROPER_STEPS_PER_UNIT) : round_to_4_decimals(value);
}

SimpsonResult integrate_properly(const Integrand& f, Extended a, Extended b) {
  const SimpsonResult result = simpson_with_doubling(f, a, b, PROPER_LIMITS);
  if (result.outcome != SimpsonOutcome::Divergent) return result;

  // The estimates of a huge integral, or over a very long interval, also change by a lot.
  const Extended tolerance = std::max(PROPER_LIMITS.tolerance, 1e-10L * abs(result.value));
  const SimpsonResult patient = simpson_with_doubling(f, a, b, {.tolerance = tolerance});
  return patient.converged() || patient.outcome == SimpsonOutcome::BrokenOff ? patient : result;
}

Integral integrate(const RealFunctionState& state, const TypedPoint& a, const TypedPoint& b,
                   const ShowEstimate& show_estimate) {
  const bool infinite = std::isinf(a.value) || std::isinf(b.value);
  Integral total = {IntegralOutcome::Obtained};
  if (state.is_parametric) {
    total = integrate_along_curve(state.x(), state.y(), a.value, b.value);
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
