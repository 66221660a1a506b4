#include "chapters/onevar/real/applications.h"

#include <algorithm>
#include <cmath>

namespace orvalto::real {
namespace {

// An arc that is so much faster at an end than a little further on has a vertical tangent there.
constexpr Extended STEEP_END = 20;

struct Point {
  Extended x;
  Extended y;
};

// The piece of the graph or the curve between two values of the variable.
class Arc {
 public:
  Arc(const RealFunctionState& state, Extended a, Extended b)
      : x_(state.x()), y_(state.y()), is_curve_(state.is_parametric), a_(a), b_(b) {
    eased_ = is_steep_at(a, 1) || is_steep_at(b, -1);
    if (state.has_first_derivatives()) {
      dx_ = state.function_of(state.is_parametric ? state.dx.compiled : "1,");
      dy_ = state.function_of(state.dy.compiled);
    }
  }

  std::optional<Point> point(Extended s) const {
    const Real6 at = eased_ ? Easing{a_, b_}.place(s) : s;
    const Value x = is_curve_ ? x_(at) : Value(at);
    const Value y = y_(at);
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
  }

  // The length per unit of s: from the derivatives where they have a value, as chords a step long
  // fall short of a wave of few steps; elsewhere from the chords to both sides, which unlike one
  // chord across the point do not cut off a corner.
  Value speed(Real6 s, const Point& here) const {
    if (const Value exact = derivative_speed(s)) return exact;
    const Real6 before = std::max(a_, s - step());
    const Real6 after = std::min(b_, s + step());
    const auto from = point(before);
    const auto to = point(after);
    if (!from || !to || before == after) return std::nullopt;
    return (distance(*from, here) + distance(here, *to)) / (after - before);
  }

 private:
  Value derivative_speed(Real6 s) const {
    constexpr Extended STEEPEST = 1e30L;
    if (!dy_) return std::nullopt;
    const Real6 at = eased_ ? Easing{a_, b_}.place(s) : Extended(s);
    // The far evaluation passes a value such as 1/cosh(130)^2, whose steps leave the number
    // domain.
    const auto value = [&](const RealFunction& f) {
      const Value plain = f(at);
      return plain ? plain : RealFunction{f.compiled, f.letter, true}(at);
    };
    const Value dx = value(*dx_);
    const Value dy = value(*dy_);
    if (!dx || !dy) return std::nullopt;
    const Extended speed = std::hypot(*dx, *dy);
    if (!(speed <= STEEPEST)) return std::nullopt;
    return eased_ ? speed * Easing{a_, b_}.speed(s) : speed;
  }

  static Extended distance(const Point& p, const Point& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
  }

  Extended step() const { return SLOPE_STEP * std::max<Extended>(1, eased_ ? b_ - a_ : 0); }

  // Compares the speed on the first step from an end with that on a much longer one.
  bool is_steep_at(Extended end, int inward) const {
    const Extended long_step = std::min<Extended>(1, b_ - a_) / 10;
    const auto first = point(end);
    const auto near = point(end + inward * SLOPE_STEP);
    const auto far = point(end + inward * long_step);
    return first && near && far && long_step > SLOPE_STEP &&
           distance(*first, *near) / SLOPE_STEP > STEEP_END * distance(*first, *far) / long_step;
  }

  RealFunction x_, y_;
  std::optional<RealFunction> dx_, dy_;
  bool is_curve_;
  Extended a_, b_;
  bool eased_ = false;
};

// Integrates over one interval, until the user breaks off.
class Integrator {
 public:
  Integrator(const RealFunctionState& state, Extended a, Extended b)
      : state_(state), y_(state.y()), arc_(state, a, b), a_(a), b_(b) {
    steps_given_ = !state.is_parametric && has_steps(y_);
    if (steps_given_) steps_ = step_points(y_, a, b);
  }

  // Over x a jump of y splits the interval.
  template <typename Weight>
  Measure over_x(Weight weight) {
    return integral(
        [&](Extended x) -> Value {
          const Value y = y_(x);
          return y ? weight(Point{x, *y}) : Value();
        },
        true);
  }

  // A jump of y splits the curve into arcs, each from next to one step to next to the other.
  template <typename Weight>
  Measure along_arc(Weight weight) {
    if (!steps_given_) return along(arc_, weight, a_, b_);
    Estimate sum{0};
    Extended start = a_;
    for (std::size_t i = 0; i <= steps_.size(); ++i) {
      const Extended end = i < steps_.size() ? steps_[i] : b_;
      const Real6 from = nudged(start, end);
      const Real6 to = nudged(end, start);
      const Measure piece = along(Arc(state_, from, to), weight, from, to);
      if (!piece) return std::nullopt;
      sum = {sum.value + piece->value, sum.error + piece->error};
      start = end;
    }
    return sum;
  }

  bool broken_off() const { return broken_off_; }

 private:
  template <typename Weight>
  Measure along(const Arc& arc, Weight weight, Extended from, Extended to) {
    return integral(
        [&](Extended s) -> Value {
          const auto here = arc.point(Real6(s));
          if (!here) return std::nullopt;
          const Value speed = arc.speed(s, *here);
          return speed ? weight(*here) * *speed : Value();
        },
        false, from, to);
  }

  Measure integral(const Integrand& f, bool over_x = false) { return integral(f, over_x, a_, b_); }

  Measure integral(const Integrand& f, bool over_x, Extended a, Extended b) {
    if (broken_off_) return std::nullopt;
    // No step fits between equal bounds, and nothing lies between them.
    if (a == b) return Estimate{0};
    const SimpsonResult result = over_x && steps_given_ ? integrate_between_steps(f, a, b, steps_)
                                                        : integrate_properly(f, a, b);
    broken_off_ = result.outcome == SimpsonOutcome::BrokenOff;
    if (!fits_real6(result.value)) return std::nullopt;
    const Value error = integration_error(result);
    return error ? Measure(Estimate{result.value, *error}) : Measure();
  }

  const RealFunctionState& state_;
  RealFunction y_;
  Arc arc_;
  Extended a_, b_;
  std::vector<Extended> steps_;
  bool steps_given_ = false;
  bool broken_off_ = false;
};

Measure times(Measure measure, Extended factor) {
  if (!measure || !fits_real6(measure->value * factor)) return std::nullopt;
  return Estimate{measure->value * factor, measure->error * std::abs(factor)};
}

// A moment divided by the area or the length that it belongs to, with both their errors.
Measure ratio(Measure moment, Estimate whole) {
  if (!moment || whole.value <= 0) return std::nullopt;
  const Extended value = moment->value / whole.value;
  if (!fits_real6(value)) return std::nullopt;
  return Estimate{value, (moment->error + std::abs(value) * whole.error) / whole.value};
}

void add_area_results(Applications& results, Integrator& integrator, Estimate area) {
  const Measure moment = integrator.over_x([](Point p) { return p.x * p.y; });
  const Measure squares = integrator.over_x([](Point p) { return p.y * p.y; });
  results.volume = times(squares, PI);
  if (area.value <= 0) return;
  results.area_centre_x = ratio(moment, area);
  results.area_centre_y = times(ratio(squares, area), 0.5L);
}

void add_curve_results(Applications& results, Integrator& integrator, Estimate length) {
  results.curve_centre_x = ratio(integrator.along_arc([](Point p) { return p.x; }), length);
  if (results.curve_centre_x) {
    const Measure moment = integrator.along_arc([](Point p) { return p.y; });
    results.curve_centre_y = ratio(moment, length);
    results.surface = times(moment, 2 * PI);
  }
  results.incomplete = !results.surface;
}

}  // namespace

Applications integral_applications(const RealFunctionState& state, Extended a, Extended b,
                                   const Integral& integral) {
  Integrator integrator(state, a, b);
  Applications results;
  results.arc_length = integrator.along_arc([](Point) { return 1; });
  if (!state.is_parametric && integral.is_area) {
    add_area_results(results, integrator, {integral.value, integral.error});
    if (results.arc_length && results.arc_length->value > 0) {
      add_curve_results(results, integrator, *results.arc_length);
    }
  }
  results.broken_off = integrator.broken_off();
  return results;
}

}  // namespace orvalto::real
