/*
 * Works out which part of the plane and which interval of t a graph shows, and calculates the
 * points of its curves. first_view samples the function to choose the window; for a curve in t it
 * also records the largest jump between samples, from which fit_parameter_step later derives the
 * drawing step. When the window changes, adjust_parameter_interval walks along the GraphCurve in
 * steps of t and shortens, extends or shifts the drawn interval, while the typed one stays as the
 * reference. The walks stop where the curve is undefined or leaves a given region.
 */
#include "chapters/onevar/real/graph_geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "chapters/onevar/real/limits.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"

namespace orvalto::real {
namespace {

using std::abs;

constexpr Extended LONGEST_PARAMETER_INTERVAL = 40;
constexpr Extended LEAST_HEIGHT = 1e-4L;
// Near a pole of a curve the step of t would otherwise become so small that drawing never ends.
constexpr int MAX_PARAMETER_STEPS = 10'000;
// The interval of t is adapted in steps of this part of it.
constexpr Extended WALK_STEP = 0.1L;
constexpr Extended LARGEST_CUT = 0.25L;

// Falls back to y when the series is absent, and for the kinds that are derived from y.
RealFunction drawn_function(const RealFunctionState& state, CurveKind kind) {
  if (kind == CurveKind::Taylor && state.taylor) return {state.taylor->compiled};
  if (kind == CurveKind::Fourier && state.fourier) return {state.fourier->compiled};
  return state.y();
}

struct Scan {
  Range values;
  Extended largest_step = 0;
};

// The interval is cut into `parts`; `margin` of them are left out at both ends.
struct ScanGrid {
  int parts;
  int margin;
};
// Samples 2 to 28 of 30 parts: on [0,3] that is 0.2 to 2.8, so steep values right at the ends do
// not set the height. A curve is sampled at 51 points, both ends included.
constexpr ScanGrid FUNCTION_GRID{.parts = 30, .margin = 2};
constexpr ScanGrid CURVE_GRID{.parts = 50, .margin = 0};

Scan scan(const RealFunction& f, Range interval, ScanGrid grid) {
  const auto [parts, margin] = grid;
  Scan result;
  Value before;
  for (int i = margin; i <= parts - margin; ++i) {
    const Value value = value_off_poles(f, interval.min + i * interval.length() / parts);
    if (value) result.values.include(*value);
    if (value && before) result.largest_step = std::max(result.largest_step, abs(*value - *before));
    // Taken over even when there is no value, so that no step is measured across a gap.
    before = value;
  }
  return result;
}

// A window needs some width: the vertical line x = 3 gets [3, 3.5], and a range without values [0,
// 0.5].
Range usable_x_range(Range range) {
  if (range.empty()) range = {0, 0};
  return range.length() > 0 ? range : Range{range.min, range.min + 0.5L};
}

Range usable_y_range(Range range) {
  if (range.empty()) return {-0.25L, 0.25L};
  if (range.length() >= LEAST_HEIGHT) return range;
  // The constant 2 gets a window from 1.99995 to 2.00005.
  return {range.min - LEAST_HEIGHT / 2, range.min + LEAST_HEIGHT / 2};
}

using Region = std::function<bool(const CurvePoint&)>;

Region inside(const PlotRanges& window) {
  // Holds the window by reference, so the region must not outlive it.
  return [&window](const CurvePoint& point) {
    return in_range(window.x().min, window.x().max, point.x) &&
           in_range(window.y().min, window.y().max, point.y);
  };
}

// The strip that moving the picture has brought into view.
Region uncovered(const PlotRanges& before, const PlotRanges& after) {
  // When x moves from [0,10] to [2,12], 11 is new and 5 is not. One new coordinate suffices for
  // the strip.
  const auto is_new = [](Range old_range, Range range, Extended value) {
    return in_range(range.min, range.max, value) && !in_range(old_range.min, old_range.max, value);
  };
  return [&before, &after, is_new](const CurvePoint& point) {
    return is_new(before.x(), after.x(), point.x) || is_new(before.y(), after.y(), point.y);
  };
}

// The last t from `from` towards `limit` up to which the curve stays in the region.
Extended walk_within(const GraphCurve& curve, const Region& region, Extended from, Extended step,
                     Extended limit) {
  Extended reached = from;
  // The product is positive while the limit lies ahead, whichever sign the step has. The last step
  // may pass the limit: from 0 by 1 towards 2.5 ends at 3. The starting point itself is not
  // tested.
  while ((limit - reached) * step > 0) {
    const Extended next = reached + step;
    const auto point = curve.at(next);
    if (!point || !region(*point)) break;
    reached = next;
  }
  return reached;
}

Extended walk_back(const ParameterInterval& interval, const GraphCurve& curve, const Region& region,
                   Extended step) {
  const Extended limit = interval.typed.min;
  // Clamped because the walk can overshoot; the curve is not followed to before the typed
  // beginning.
  return std::max(limit, walk_within(curve, region, interval.drawn.min, -step, limit));
}

bool has_grown(const ParameterInterval& interval) {
  return interval.drawn.length() > 2 * interval.typed.length();
}

// After magnifying: gives up an end of the curve that has left the window.
void shorten(Range& drawn, const GraphCurve& curve, const PlotRanges& window) {
  // Tries the end itself, then 10 and 20 percent further in: 10, 9 and 8 for [0,10]. The first
  // point inside the window becomes the new end; if none is, the interval stays.
  for (int steps = 0; steps * WALK_STEP < LARGEST_CUT; ++steps) {
    const Extended t = drawn.max - steps * WALK_STEP * drawn.length();
    const auto point = curve.at(t);
    // Below 2π the interval is not cut, so a full turn from 0 is kept.
    if (t < 2 * PI || !point) return;
    if (inside(window)(*point)) {
      drawn.max = t;
      return;
    }
  }
}

// After moving: follows the curve into the new strip. A grown interval keeps its length.
void follow_into(ParameterInterval& interval, const GraphCurve& curve, const Region& strip) {
  Range& drawn = interval.drawn;
  const Extended length = drawn.length();
  const bool keeps_length = has_grown(interval);
  const Extended step = WALK_STEP * length;

  // Looks ahead by about half a length: for [0,10] by steps of 1 up to 15.
  const Extended end = walk_within(curve, strip, drawn.max, step, drawn.min + 1.5L * length);
  // With [0,4] typed and [3,13] drawn, reaching 15 shifts the interval to [5,15]. If the end found
  // no way forward, the beginning is tried instead, and reaching 1 gives [1,11].
  if (keeps_length && end > drawn.max) {
    drawn = {end - length, end};
    return;
  }
  drawn.min = walk_back(interval, curve, strip, step);
  drawn.max = keeps_length ? drawn.min + length : end;
}

}  // namespace

GraphCurve::GraphCurve(const RealFunctionState& state, CurveKind kind)
    : kind_(kind), x_(state.x()), y_(drawn_function(state, kind)), derivatives_(state) {}

Value GraphCurve::height(Extended variable) const {
  // Far larger than the bound for a slope, because here dx is cubed in the divisor.
  constexpr Extended LEAST_DX = 1e-6L;
  if (kind_ == CurveKind::FirstDerivative) return derivatives_.slope(variable);
  if (kind_ == CurveKind::SecondDerivative) {
    return derivatives_.second_derivative_value(variable, LEAST_DX);
  }
  return y_(variable);
}

std::optional<CurvePoint> GraphCurve::centre_of_curvature(Extended variable,
                                                          CurvePoint point) const {
  constexpr Extended TINY = 1e-20L;
  constexpr Extended TOO_FAST = 1e18L;
  const auto motion = derivatives_.motion(variable);
  if (!motion) return std::nullopt;
  const auto [dx, dy, turning] = *motion;
  // Without turning, as at an inflection point, the centre lies at infinity.
  if (abs(turning) < TINY || abs(dx) > TOO_FAST || abs(dy) > TOO_FAST) return std::nullopt;
  // The factor by which the normal (-y', x') is scaled, not a distance. On x = 2cos(t), y =
  // 2sin(t) at t = 0 it is 4/4 = 1, and the centre is (2 - 2*1, 0), the origin.
  const Extended radius = (dx * dx + dy * dy) / turning;
  return CurvePoint{point.x - dy * radius, point.y + dx * radius, abs(dx) < TINY ? 0 : dy / dx,
                    radius};
}

std::optional<CurvePoint> GraphCurve::at(Extended variable) const {
  const Value x = x_(variable);
  const Value y = height(variable);
  if (!x || !y) return std::nullopt;
  // The centre needs the point of the curve, so the evolute is handled after x and y are known to
  // exist.
  if (kind_ == CurveKind::Evolute) return centre_of_curvature(variable, {*x, *y});
  return kind_ == CurveKind::Inverse ? CurvePoint{*y, *x} : CurvePoint{*x, *y};
}

FirstView first_view(const RealFunctionState& state, Range typed) {
  FirstView view{{}, {typed, typed}};
  if (!state.is_parametric) {
    view.window.set_x(typed);
    view.window.set_y(usable_y_range(scan(state.y(), typed, FUNCTION_GRID).values));
    return view;
  }
  Range& drawn = view.interval.drawn;
  // Limits what is drawn, not what was typed: [0,100] starts with [0,40].
  drawn.max = std::min(drawn.max, drawn.min + LONGEST_PARAMETER_INTERVAL);
  const Scan x = scan(state.x(), drawn, CURVE_GRID);
  const Scan y = scan(state.y(), drawn, CURVE_GRID);
  view.window.set_x(usable_x_range(x.values));
  view.window.set_y(usable_y_range(y.values));
  // The larger jump of the two coordinates, as either can tear the drawn curve apart.
  view.interval.largest_step = std::max(x.largest_step, y.largest_step);
  return view;
}

Extended fit_parameter_step(ParameterInterval& interval, const PlotRanges& window) {
  Range& drawn = interval.drawn;
  const Extended coarseness = interval.largest_step / window.width();
  // Jumps of more than half the window's width halve a long interval: a jump of 6 in a width of 10
  // turns [0,40] into [0,20].
  if (2 * coarseness > 1 && drawn.length() > 4 * PI) drawn.max -= drawn.length() / 2;
  // Up to a twentieth of the width per sample, FRAME_WIDTH steps are enough. A jump of 2 in a
  // width of 10 gives 20*0.2 = 4 times as many.
  const Extended steps = FRAME_WIDTH * std::max<Extended>(1, 20 * coarseness);
  return drawn.length() / std::min<Extended>(steps, MAX_PARAMETER_STEPS);
}

void extend_parameter_interval(ParameterInterval& interval, const GraphCurve& curve,
                               const PlotRanges& window) {
  if (has_grown(interval)) return;
  Range& drawn = interval.drawn;
  // Fixed before drawn.max moves, so that both walks use the same step.
  const Extended step = WALK_STEP * drawn.length();
  const Extended limit = std::min(drawn.max + drawn.length() / 2, LONGEST_PARAMETER_INTERVAL);
  drawn.max = walk_within(curve, inside(window), drawn.max, step, limit);
  drawn.min = walk_back(interval, curve, inside(window), step);
}

void adjust_parameter_interval(ParameterInterval& interval, const GraphCurve& curve, char key,
                               const PlotRanges& old_window, const PlotRanges& window) {
  if (key == Key::PageUp) {
    shorten(interval.drawn, curve, window);
  } else if (key == Key::PageDown) {
    extend_parameter_interval(interval, curve, window);
  } else if (!is_zoom_key(key)) {
    follow_into(interval, curve, uncovered(old_window, window));
  }
  if (interval.drawn.length() > interval.typed.length()) {
    interval.largest_step *= interval.typed.length() / interval.drawn.length();
  }
}

}  // namespace orvalto::real
