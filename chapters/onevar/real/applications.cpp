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
  }

  std::optional<Point> point(Extended s) const {
    const Real6 at = eased_ ? Easing{a_, b_}.place(s) : s;
    const Value x = is_curve_ ? x_(at) : Value(at);
    const Value y = y_(at);
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
  }

  // The length per unit of s, from the chords to both sides. Unlike one chord across the point,
  // they do not cut off a corner.
  Value speed(Real6 s, const Point& here) const {
    const Real6 before = std::max(a_, s - step());
    const Real6 after = std::min(b_, s + step());
    const auto from = point(before);
    const auto to = point(after);
    if (!from || !to || before == after) return std::nullopt;
    return (distance(*from, here) + distance(here, *to)) / (after - before);
  }

 private:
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
  bool is_curve_;
  Extended a_, b_;
  bool eased_ = false;
};

// Integrates over one interval, until the user breaks off.
class Integrator {
 public:
  Integrator(const RealFunctionState& state, Extended a, Extended b)
      : y_(state.y()), arc_(state, a, b), a_(a), b_(b) {}

  template <typename Weight>
  Value over_x(Weight weight) {
    return integral([&](Extended x) -> Value {
      const Value y = y_(x);
      return y ? weight(Point{x, *y}) : Value();
    });
  }

  template <typename Weight>
  Value along_arc(Weight weight) {
    return integral([&](Extended s) -> Value {
      const auto here = arc_.point(Real6(s));
      if (!here) return std::nullopt;
      const Value speed = arc_.speed(s, *here);
      return speed ? weight(*here) * *speed : Value();
    });
  }

  bool broken_off() const { return broken_off_; }

 private:
  Value integral(const Integrand& f) {
    if (broken_off_) return std::nullopt;
    // No step fits between equal bounds, and nothing lies between them.
    if (a_ == b_) return 0;
    const SimpsonResult result = integrate_properly(f, a_, b_);
    broken_off_ = result.outcome == SimpsonOutcome::BrokenOff;
    return result.converged() && fits_real6(result.value) ? result.value : Value();
  }

  RealFunction y_;
  Arc arc_;
  Extended a_, b_;
  bool broken_off_ = false;
};

Value times(Value value, Extended factor) {
  return value && fits_real6(*value * factor) ? *value * factor : Value();
}

void add_area_results(Applications& results, Integrator& integrator, Extended area) {
  const Value moment = integrator.over_x([](Point p) { return p.x * p.y; });
  const Value squares = integrator.over_x([](Point p) { return p.y * p.y; });
  results.volume = times(squares, PI);
  if (area <= 0) return;
  results.area_centre_x = times(moment, 1 / area);
  results.area_centre_y = times(squares, 1 / (2 * area));
}

void add_curve_results(Applications& results, Integrator& integrator, Extended length) {
  results.curve_centre_x = times(integrator.along_arc([](Point p) { return p.x; }), 1 / length);
  if (results.curve_centre_x) {
    const Value moment = integrator.along_arc([](Point p) { return p.y; });
    results.curve_centre_y = times(moment, 1 / length);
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
    add_area_results(results, integrator, integral.value);
    const Extended length = results.arc_length.value_or(0);
    if (length > 0) add_curve_results(results, integrator, length);
  }
  results.broken_off = integrator.broken_off();
  return results;
}

}  // namespace orvalto::real
