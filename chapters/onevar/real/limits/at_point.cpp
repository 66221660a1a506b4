// The value at a point itself, where it is one, and what lies across the point.
#include "chapters/onevar/real/limits/engine.h"

#include <cmath>
#include <limits>
#include <vector>

namespace orvalto::real::limit_engine {

using std::abs;

namespace {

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

}  // namespace orvalto::real::limit_engine

namespace orvalto::real {

using std::abs;
using namespace limit_engine;

Value held_digits(Extended value, Extended error) {
  // Below this format_number shows 0.
  constexpr Extended SHOWN_AS_ZERO = 1e-11L;
  if (error == 0) return value;
  if (!std::isfinite(error)) return std::nullopt;
  if (abs(value) + error < SHOWN_AS_ZERO) return 0;
  if (value == 0) return std::nullopt;
  // The last digit that holds stands where a unit of it is at least twice the error.
  const int last_digit = static_cast<int>(std::ceil(std::log10(2 * error)));
  const int first_digit = static_cast<int>(std::floor(std::log10(abs(value))));
  if (last_digit > first_digit) return std::nullopt;
  const Extended unit = std::pow(10.0L, last_digit);
  return std::round(value / unit) * unit;
}

Extended value_error(const RealFunction& f, Real6 point, PointReading reading) {
  const Value plain = f(point);
  FormulaVariables[f.letter] = point;
  const BoundedValue bounded = evaluate_formula_far(f.compiled);
  if (!plain || FormulaErrorFlag) return std::numeric_limits<Extended>::infinity();
  // The stored π lies within half a step of π, the nudge of sensitivity_to_pi is a whole one.
  Extended error = bounded.error + abs(bounded.low) + abs(bounded.value - *plain) +
                   sensitivity_to_pi(f, point) / 2;
  if (reading == PointReading::Rounded) {
    // The typed number lies within half a step of the stored one, and f may jump on the way
    // there, as ent(10*x) does near 0.7: it may take the value of either neighbour.
    const Extended step = real6_step(point);
    for (const Extended beside : {point - step, point + step}) {
      const Value value = f(beside);
      error =
          value ? std::max(error, abs(*value - *plain)) : std::numeric_limits<Extended>::infinity();
    }
  }
  return error;
}

Value value_at_point(const RealFunction& f, Real6 point, PointReading reading) {
  // Digits enough for a value to be the function's own rather than the trace of a rounding.
  constexpr Extended OWN_VALUE = 1e-9L;
  const bool rounded = reading == PointReading::Rounded;
  const Value value = f(point);
  if (!value || point == 0) return value;
  if (reading == PointReading::Exact &&
      value_error(f, point, reading) <= OWN_VALUE * std::max<Extended>(1, abs(*value))) {
    return value;
  }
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
