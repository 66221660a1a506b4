/*
 * Draws interpolation pictures and checks the colours of chosen pixels. The points are set first,
 * then the plot window, because drawing and colour_at both use the shared PlotWindow to turn
 * coordinates into columns and rows. The results are calculated before the picture is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/interp/graph_picture.h"
#include "kit/plot/frame.h"
#include "platform/graphics.h"

namespace orvalto::interp {
namespace {

void draw(InterpolationState state, const Picture& picture) {
  calculate_interpolation(state);
  open_plot_screen();
  draw_picture(state, picture);
}

Colour colour_at(Extended x, Extended y) {
  return pixel_colour(round_to_int(PlotWindow.column_of(x)), round_to_int(PlotWindow.row_of(y)));
}

TEST(InterpGraph, TheLagrangeCurveEndsAtTheTenthPoint) {
  InterpolationState line{.mode = Mode::Interpolation};
  for (int x = 1; x <= 12; ++x) line.points.push_back({x, 2 * x});
  set_first_window(line.points);
  draw(line, {});
  // On y = 2x the tenth of the twelve points is (10, 20), so 9.5 lies just before the curve's end
  // and 10.5 just beyond.
  EXPECT_EQ(colour_at(9.5, 19), Colour::Red);
  EXPECT_EQ(colour_at(10.5, 21), Colour::Green);
}

TEST(InterpGraph, TheClosedCurveOfAnOctagonIsAWholeCircle) {
  InterpolationState octagon{.mode = Mode::Interpolation};
  for (int k = 0; k < 8; ++k) {
    octagon.points.push_back({std::cos(0.1L + k * PI / 4), std::sin(0.1L + k * PI / 4)});
  }
  accept_changed_points(octagon);
  PlotWindow.set_centred({-5, 5});
  draw(octagon, {.view = View::ClosedCurve});
  for (Extended angle = 0; angle < 2 * PI; angle += 0.1L) {
    EXPECT_EQ(colour_at(std::cos(angle), std::sin(angle)), Colour::Blue) << angle;
  }
}

}  // namespace
}  // namespace orvalto::interp
