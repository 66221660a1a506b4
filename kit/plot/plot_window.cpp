/*
 * Keeps the two ranges of the plot window fit for the mapping between plane and screen. New ranges
 * come in through set_x and set_y, where usable() repairs them; navigation steps go through
 * moved(), which hands back the old range when the new one would be too short. Both paths end in
 * stored(), so the ends are rounded to Real6 before their distance is judged.
 */
#include "kit/plot/plot_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/screen/keys.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr Extended HEIGHT_PER_WIDTH = Extended{FRAME_HEIGHT} / FRAME_WIDTH;

// With both ends inside this, the length of a range is a Real6 too.
constexpr Extended LARGEST_END = 5e37L;
// A shorter range spans only a few Real6 values.
constexpr Extended LEAST_RELATIVE_LENGTH = 0x1p-37L;
constexpr Extended LEAST_LENGTH = 1e-30L;

// The navigation keys stop at these.
constexpr Extended FARTHEST_VIEW = 1e10L;
constexpr Extended CLOSEST_VIEW = 1e-4L;

Extended magnitude(Range range) {
  return std::max(std::abs(range.min), std::abs(range.max));
}

// The needed length grows with the distance from 0: around 1 it is about 7.3e-12, around 1000
// about 7.3e-9. Close to 0 LEAST_LENGTH decides.
bool has_length(Range range) {
  return range.length() >= std::max(LEAST_LENGTH, LEAST_RELATIVE_LENGTH * magnitude(range));
}

// Clamping and rounding can bring the ends together, so has_length must be asked after this and
// not before.
Range stored(Range range) {
  const auto end = [](Extended value) {
    return Real6(std::clamp(value, -LARGEST_END, LARGEST_END));
  };
  return {end(range.min), end(range.max)};
}

Range usable(Range range) {
  // An empty Range runs from +infinity to -infinity and is no reversed one. Its length is not
  // finite, so it is not swapped and becomes -1..1 below.
  const bool reversed = std::isfinite(range.length()) && range.min > range.max;
  if (reversed) std::swap(range.min, range.max);
  if (range.empty()) return {-1, 1};
  range = stored(range);
  if (has_length(range)) return range;
  // The margin grows with the numbers: 5..5 becomes 4.5..5.5, and 100..100 becomes 90..110.
  const Extended margin = std::max(0.5L, magnitude(range) / 10);
  return stored({range.min - margin, range.max + margin});
}

// Each end moved by so many quarters of the length, unless that leaves no length.
Range moved(Range range, int min_quarters, int max_quarters) {
  // With 0..8 the quarter is 2: shrunk() gives 2..6, grown() gives -2..10. Growing multiplies the
  // length by 1.5 and shrinking halves it, so one does not undo the other.
  const Extended quarter = range.length() / 4;
  const Range result =
      stored({range.min + min_quarters * quarter, range.max + max_quarters * quarter});
  return has_length(result) ? result : range;
}

// The limit is tested before the step, so the last step may end beyond it.
Range lowered(Range range) {
  return range.min > -FARTHEST_VIEW ? moved(range, -1, -1) : range;
}

Range raised(Range range) {
  return range.max < FARTHEST_VIEW ? moved(range, 1, 1) : range;
}

bool can_shrink(Range range) {
  return range.length() > CLOSEST_VIEW;
}

bool can_grow(Range range) {
  return range.length() < FARTHEST_VIEW;
}

Range shrunk(Range range) {
  return moved(range, 1, -1);
}

Range grown(Range range) {
  return moved(range, -1, 1);
}

Range with_length(Range range, Extended length, ScaleRule rule) {
  if (range.min < 0 && range.max > 0) {
    return rule == ScaleRule::KeepNearEndOrZero ? Range{0, length} : Range{-length / 2, length / 2};
  }
  // For 2..10 and a length of 4, KeepFarEnd gives 6..10 and the other rules 2..6. A range that
  // only touches 0, such as 0..10, is handled here too.
  const bool max_is_far = std::abs(range.max) > std::abs(range.min);
  const bool keeps_max = max_is_far == (rule == ScaleRule::KeepFarEnd);
  return keeps_max ? Range{range.max - length, range.max} : Range{range.min, range.min + length};
}

}  // namespace

void Range::include(Extended value) {
  // The first value accepted by an empty range becomes both ends, as it lies below +infinity and
  // above -infinity.
  if (!fits_real6(value)) return;
  min = std::min(min, value);
  max = std::max(max, value);
}

Range with_margins(Range range) {
  // The factor depends on the sign so that the ends move outward: 10..20 becomes 7..22, and
  // -20..-10 becomes -24..-7. An end at 0 stays there.
  return {range.min * (range.min < 0 ? 1.2L : 0.7L), range.max * (range.max > 0 ? 1.1L : 0.7L)};
}

void PlotRanges::set_x(Range range) {
  x_ = usable(range);
}

void PlotRanges::set_y(Range range) {
  y_ = usable(range);
}

void PlotRanges::scale_one_to_one(ScaleRule rule) {
  const Extended wanted_height = width() * HEIGHT_PER_WIDTH;
  if (rule != ScaleRule::RaiseShorterMaximum) {
    set_y(with_length(y_, wanted_height, rule));
  } else if (height() < wanted_height) {
    // With x 0..10 the wanted height is 8, so y 0..5 becomes 0..8. With y 0..16 it is x that
    // grows, to 0..20.
    set_y({y_.min, y_.min + wanted_height});
  } else {
    set_x({x_.min, x_.min + height() / HEIGHT_PER_WIDTH});
  }
}

void PlotRanges::set_centred(Range x) {
  set_x(x);
  // The width is read after set_x, so a repaired x range sets the scale: -5..5 gives y -4..4.
  const Extended half_height = width() * HEIGHT_PER_WIDTH / 2;
  set_y({-half_height, half_height});
}

// The arrows move the picture, so the ranges go the other way.
void PlotRanges::navigate(char key) {
  if (key == Key::Right) x_ = lowered(x_);
  if (key == Key::Left) x_ = raised(x_);
  if (key == Key::Up) y_ = lowered(y_);
  if (key == Key::Down) y_ = raised(y_);
  // Both ranges are tested before either changes, so one axis at its limit stops the zoom of the
  // other as well.
  if (key == Key::PageUp && can_shrink(x_) && can_shrink(y_)) {
    x_ = shrunk(x_);
    y_ = shrunk(y_);
  }
  if (key == Key::PageDown && can_grow(x_) && can_grow(y_)) {
    x_ = grown(x_);
    y_ = grown(y_);
  }
  if (is_one_of(key, "+*") && can_shrink(y_)) y_ = shrunk(y_);
  if (is_one_of(key, "-_") && can_grow(y_)) y_ = grown(y_);
}

bool is_vertical_zoom_key(char key) {
  return is_one_of(key, "+*-_");
}

bool is_zoom_key(char key) {
  return key == Key::PageUp || key == Key::PageDown || is_vertical_zoom_key(key);
}

bool is_navigation_key(char key) {
  return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
         is_zoom_key(key);
}

}  // namespace orvalto
