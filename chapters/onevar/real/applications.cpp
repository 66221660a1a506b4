#include "chapters/onevar/real/applications.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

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
      if (state.is_parametric) dx_ = state.function_of(state.dx.compiled);
      dy_ = state.function_of(state.dy.compiled);
    }
  }

  // Whether the samples of the arc are taken at other places than its variable.
  bool eased() const { return eased_; }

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
    // The x of a graph is its variable.
    const Value dx = dx_ ? value(*dx_) : Value(1);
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

// What an application integrates at a point of the graph or the curve.
using Weight = std::function<Extended(Point)>;

// Integrates over one interval, until the user breaks off. The integrals of several weights take
// one set of samples.
class Integrator {
 public:
  Integrator(const RealFunctionState& state, Extended a, Extended b)
      : state_(state), y_(state.y()), arc_(state, a, b), a_(a), b_(b) {
    steps_given_ = !state.is_parametric && has_steps(y_);
    if (steps_given_) steps_ = step_points(y_, a, b);
  }

  // Over x a jump of y splits the interval.
  std::vector<Measure> over_x(const std::vector<Weight>& weights) {
    const Integrands f = [&](Extended x, std::span<Extended> values) {
      const Value y = y_(x);
      if (!y) return false;
      for (std::size_t k = 0; k < weights.size(); ++k) values[k] = weights[k](Point{x, *y});
      return true;
    };
    return integrals(f, weights.size(), true, a_, b_);
  }

  // A jump of y splits the curve into arcs, each from next to one step to next to the other.
  std::vector<Measure> along_arc(const std::vector<Weight>& weights) {
    if (!steps_given_) return along(arc_, weights, a_, b_);
    std::vector<Measure> sums(weights.size(), Estimate{0});
    Extended start = a_;
    for (std::size_t i = 0; i <= steps_.size(); ++i) {
      const Extended end = i < steps_.size() ? steps_[i] : b_;
      const Real6 from = nudged(start, end);
      const Real6 to = nudged(end, start);
      const std::vector<Measure> pieces = along(Arc(state_, from, to), weights, from, to);
      for (std::size_t k = 0; k < sums.size(); ++k) {
        if (!sums[k] || !pieces[k]) {
          sums[k].reset();
        } else {
          sums[k] = Estimate{sums[k]->value + pieces[k]->value, sums[k]->error + pieces[k]->error};
        }
      }
      start = end;
    }
    return sums;
  }

  // The arc's moments and those over x. Where the arc is the graph itself, sampled at x, both
  // take one set of samples; where a point has no value or one of them diverges, each goes on its
  // own, so that a point where only the arc has none does not fail the others.
  std::pair<std::vector<Measure>, std::vector<Measure>> along_arc_and_over_x(
      const std::vector<Weight>& arc_weights, const std::vector<Weight>& x_weights) {
    if (steps_given_ || state_.is_parametric || arc_.eased() || a_ == b_) {
      return {along_arc(arc_weights), over_x(x_weights)};
    }
    const Integrands f = [&](Extended s, std::span<Extended> values) {
      const auto here = arc_.point(Real6(s));
      if (!here) return false;
      const Value speed = arc_.speed(s, *here);
      if (!speed) return false;
      for (std::size_t k = 0; k < arc_weights.size(); ++k) {
        values[k] = arc_weights[k](*here) * *speed;
      }
      for (std::size_t k = 0; k < x_weights.size(); ++k) {
        values[arc_weights.size() + k] = x_weights[k](Point{s, here->y});
      }
      return true;
    };
    const std::vector<SimpsonResult> results =
        integrate_properly(f, arc_weights.size() + x_weights.size(), a_, b_);
    // A second chance of one that looked divergent takes the samples of all.
    if (std::ranges::any_of(results, [](const SimpsonResult& result) {
          return result.outcome == SimpsonOutcome::Undefined ||
                 result.outcome == SimpsonOutcome::Divergent;
        })) {
      return {along_arc(arc_weights), over_x(x_weights)};
    }
    std::vector<Measure> measures = this->measures(results);
    std::vector<Measure> over_x_measures(measures.begin() + arc_weights.size(), measures.end());
    measures.resize(arc_weights.size());
    return {measures, over_x_measures};
  }

  bool broken_off() const { return broken_off_; }

 private:
  std::vector<Measure> along(const Arc& arc, const std::vector<Weight>& weights, Extended from,
                             Extended to) {
    const Integrands f = [&](Extended s, std::span<Extended> values) {
      const auto here = arc.point(Real6(s));
      if (!here) return false;
      const Value speed = arc.speed(s, *here);
      if (!speed) return false;
      for (std::size_t k = 0; k < weights.size(); ++k) values[k] = weights[k](*here) * *speed;
      return true;
    };
    return integrals(f, weights.size(), false, from, to);
  }

  std::vector<Measure> integrals(const Integrands& f, std::size_t count, bool over_x, Extended a,
                                 Extended b) {
    if (broken_off_) return std::vector<Measure>(count);
    // No step fits between equal bounds, and nothing lies between them.
    if (a == b) return std::vector<Measure>(count, Estimate{0});
    return measures(over_x && steps_given_ ? integrate_between_steps(f, count, a, b, steps_)
                                           : integrate_properly(f, count, a, b));
  }

  std::vector<Measure> measures(const std::vector<SimpsonResult>& results) {
    std::vector<Measure> measures;
    for (const SimpsonResult& result : results) {
      broken_off_ = broken_off_ || result.outcome == SimpsonOutcome::BrokenOff;
      const Value error = integration_error(result);
      measures.push_back(error && fits_real6(result.value) ? Measure(Estimate{result.value, *error})
                                                           : Measure());
    }
    return measures;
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

// `moments` are those of x and y over x, times y.
void add_area_results(Applications& results, const std::vector<Measure>& moments, Estimate area) {
  const Measure& moment = moments[0];
  const Measure& squares = moments[1];
  results.volume = times(squares, PI);
  if (area.value <= 0) return;
  results.area_centre_x = ratio(moment, area);
  results.area_centre_y = times(ratio(squares, area), 0.5L);
}

// `moments` are those of 1, x and y along the arc.
void add_curve_results(Applications& results, const std::vector<Measure>& moments) {
  const Estimate length = *moments[0];
  results.curve_centre_x = ratio(moments[1], length);
  if (results.curve_centre_x) {
    results.curve_centre_y = ratio(moments[2], length);
    results.surface = times(moments[2], 2 * PI);
  }
  results.incomplete = !results.surface;
}

}  // namespace

Applications integral_applications(const RealFunctionState& state, Extended a, Extended b,
                                   const Integral& integral) {
  Integrator integrator(state, a, b);
  Applications results;
  const bool all = !state.is_parametric && integral.is_area;
  std::vector<Weight> weights{[](Point) { return 1; }};
  if (all) {
    weights.emplace_back([](Point p) { return p.x; });
    weights.emplace_back([](Point p) { return p.y; });
  }
  std::vector<Measure> arc_moments;
  std::vector<Measure> area_moments;
  if (all) {
    std::tie(arc_moments, area_moments) = integrator.along_arc_and_over_x(
        weights, {[](Point p) { return p.x * p.y; }, [](Point p) { return p.y * p.y; }});
  } else {
    arc_moments = integrator.along_arc(weights);
  }
  results.arc_length = arc_moments[0];
  if (all) {
    add_area_results(results, area_moments, {integral.value, integral.error});
    if (results.arc_length && results.arc_length->value > 0) {
      add_curve_results(results, arc_moments);
    }
  }
  results.broken_off = integrator.broken_off();
  return results;
}

}  // namespace orvalto::real
