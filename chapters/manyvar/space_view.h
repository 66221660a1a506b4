// The oblique view of space that surfaces and space curves share. The x range of PlotWindow holds
// y, its y range holds z, and the x axis runs to the lower left.
#pragma once

#include "kit/plot/curve_pen.h"
#include "kit/plot/plot_window.h"
#include "platform/colour.h"

namespace orvalto::manyvar {

ScreenPoint project(Extended x, Extended y, Extended z);

// The z range for a first picture of these values: cut at ±100; c-1..c+1 when they all equal c,
// and -1..1 when there are none.
void set_z_range(Range values);

// For the lines of a picture; it watches z for jumps.
CurvePen space_pen();

// The three axes, when the origin is in the picture. Afterwards lines are thin.
void draw_space_axes(Colour x_axis_colour);

// navigate_plot without the read-out of coordinates, which a point of this view does not have. A
// zoom leaves z = 0 in its row.
void navigate_space_view();

}  // namespace orvalto::manyvar
