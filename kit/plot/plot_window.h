// Which part of the plane the plot frame shows, and where a point of it lies on the screen.
#pragma once

#include <cstdint>
#include <limits>

#include "platform/real6.h"

namespace orvalto {

inline constexpr int FRAME_LEFT = 50;
inline constexpr int FRAME_TOP = 50;
inline constexpr int FRAME_WIDTH = 500;
inline constexpr int FRAME_HEIGHT = 400;
inline constexpr int FRAME_RIGHT = FRAME_LEFT + FRAME_WIDTH;
inline constexpr int FRAME_BOTTOM = FRAME_TOP + FRAME_HEIGHT;

// Empty until it is given ends or includes a value.
struct Range {
  Extended min = std::numeric_limits<Extended>::infinity();
  Extended max = -std::numeric_limits<Extended>::infinity();

  bool empty() const { return !(min <= max); }
  Extended length() const { return max - min; }
  // Widens the range to hold the value, unless that is no number that a Real6 holds.
  void include(Extended value);
};

// Room around the data of a first window: the minimum times 1.2 when negative and the maximum
// times 1.1 when positive, otherwise times 0.7.
Range with_margins(Range range);

// How the y range becomes 4/5 of the x range. Under the first two rules a range that holds 0 is
// centred on it.
enum class ScaleRule : std::uint8_t {
  KeepFarEnd,          // the end farther from 0 stays
  KeepNearEnd,         // the end nearer to 0 stays
  KeepNearEndOrZero,   // the same, but a range that holds 0 starts at 0
  RaiseShorterMaximum  // both minima stay, and nothing leaves the picture
};

// Both ranges are always finite and of positive length, so the mapping never divides by 0.
class PlotRanges {
 public:
  // The ends are stored as Real6. Reversed ends are swapped, ends too close to be told apart are
  // moved apart, huge ones are drawn in, and an empty range becomes -1..1.
  void set_x(Range range);
  void set_y(Range range);
  Range x() const { return x_; }
  Range y() const { return y_; }
  Extended width() const { return x_.length(); }
  Extended height() const { return y_.length(); }

  Extended column_of(Extended x) const { return FRAME_LEFT + FRAME_WIDTH * (x - x_.min) / width(); }
  Extended row_of(Extended y) const {
    return FRAME_BOTTOM - FRAME_HEIGHT * (y - y_.min) / height();
  }
  Extended x_at(Extended column) const {
    return x_.min + width() * (column - FRAME_LEFT) / FRAME_WIDTH;
  }
  Extended y_at(Extended row) const { return y_.max - height() * (row - FRAME_TOP) / FRAME_HEIGHT; }

  // Makes a unit as long on the y axis as on the x axis.
  void scale_one_to_one(ScaleRule rule);
  // This x range, and y centred on 0 at the scale 1:1.
  void set_centred(Range x);

  // Moves or zooms as a navigation key asks, within the limits; other keys change nothing.
  void navigate(char key);

 private:
  Range x_{-1, 1};
  Range y_{-1, 1};
};

inline PlotRanges PlotWindow;

// + * - _
bool is_vertical_zoom_key(char key);
// Those, PgUp and PgDn.
bool is_zoom_key(char key);
// Those and the arrows.
bool is_navigation_key(char key);

}  // namespace orvalto
