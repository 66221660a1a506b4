// What the graph shows.
#pragma once

#include <cstdint>

#include "chapters/interp/state.h"

namespace orvalto::interp {

enum class View : std::uint8_t {
  Curves,  // those of the present mode
  ClosedCurve,
  Data,  // the points alone, to be edited
};

struct Picture {
  View view = View::Curves;
  bool with_trigonometric = false;
  bool asks_for_weights = false;
};

// Sets PlotWindow so that it holds the points.
void set_first_window(std::span<const DataPoint> points);

// Frame, title, points, curves and axes, in PlotWindow.
void draw_picture(const InterpolationState& state, const Picture& picture);

}  // namespace orvalto::interp
