// Drawing curves, in the drawing colour and line style, without a line across a pole or a jump.
#pragma once

#include <functional>
#include <optional>

#include "kit/plot/plot_window.h"

namespace orvalto {

struct ScreenPoint {
  Extended column;
  Extended row;
};

struct Segment {
  ScreenPoint from;
  ScreenPoint to;
};
// Between the nearest whole pixels.
void draw_segment(const Segment& segment);

struct PenSettings {
  // A step of the value is a jump when it exceeds twice the step before it by more than this for
  // each column that it covers.
  Extended slack_per_column = 8 * PlotWindow.height() / FRAME_HEIGHT;
  // Points more than so many rows above or below the screen break the line.
  int row_margin = 1000;
};

// Is given the samples of one curve in order, and decides which neighbours are joined.
class CurvePen {
 public:
  explicit CurvePen(const PenSettings& settings = {}) : settings_(settings) {}

  // The next sample: the value that is watched for jumps, and its place on the screen. Returns the
  // line that leads to it, if there is one, and draws nothing.
  std::optional<Segment> advance(Extended value, ScreenPoint point);
  // The same, and the line is drawn.
  void draw_to(Extended value, ScreenPoint point);
  // The next sample is undefined, or left out.
  void lift();

  // How many columns further the next sample belongs: 1, and down to 1/15 where the curve is
  // steep. Call it once for each sample.
  Extended next_step();

 private:
  bool is_jump(Extended rise, const Segment& segment) const;

  PenSettings settings_;
  std::optional<Extended> value_;
  std::optional<Extended> rise_;
  std::optional<ScreenPoint> point_;
  Extended slope_ = 0;
  Extended columns_since_line_ = 0;
};

// y for an x; nothing where the function is undefined.
using PlotFunction = std::function<std::optional<Extended>(Extended x)>;

// The graph across the frame, drawn with a CurvePen at its steps.
void draw_function_curve(const PlotFunction& function);

struct ColumnCurve {
  int last_column = FRAME_RIGHT;
  // Neighbours that are so many rows apart, or more, are not joined.
  int breaking_rise = INTEGER_LIMIT;
};
// The graph from one sample a column, as far as it stays below the title lines and on the screen.
void draw_curve_by_columns(const PlotFunction& function, const ColumnCurve& curve = {});

}  // namespace orvalto
