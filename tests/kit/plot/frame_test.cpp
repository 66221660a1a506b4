/*
 * Draws frames, axes, curves and marks on the plot screen and checks single pixels. The window,
 * the grid switch and the parameters are shared and outlive a test, so each test sets up what it
 * needs. The grid is removed first, so that a white pixel means that nothing was drawn there.
 */
#include "kit/plot/frame.h"

#include <gtest/gtest.h>

#include "kit/plot/curve_pen.h"
#include "kit/plot/plot_parameters.h"
#include "kit/plot/point_picking.h"
#include "platform/graphics.h"

namespace orvalto {
namespace {

void open_without_grid(Range x, Range y) {
  PlotWindow.set_x(x);
  PlotWindow.set_y(y);
  open_plot_screen();
  // Pixel (70, 205) lies on a grid line. One test comes here twice, so opening the screen has to
  // bring the grid back after GridOn was set to false.
  EXPECT_EQ(pixel_colour(70, 205), Colour::Brown);
  GridOn = false;
  draw_plot_frame();
  EXPECT_EQ(pixel_colour(70, 205), Colour::White);
}

TEST(PlotFrame, AxesAreTwoPixelsWideAndDrawnOnlyInsideTheFrame) {
  open_without_grid({-2, 8}, {-1, 3});
  draw_plot_axes();
  // The frame spans columns 50 to 550 and rows 50 to 450. With x from -2 to 8 a unit takes 50
  // columns, which puts x = 0 at 50 + 2 * 50 = 150; the neighbours 149 and 152 must stay free.
  for (const int column : {149, 150, 151, 152}) {
    EXPECT_EQ(pixel_colour(column, 200) == Colour::Blue, column == 150 || column == 151);
  }
  for (const int row : {348, 349, 350, 351}) {
    EXPECT_EQ(pixel_colour(300, row) == Colour::Blue, row == 349 || row == 350);
  }

  // Here x = 0 lies in column 45 and y = 0 in row 454.
  open_without_grid({0.1, 10.1}, {0.04, 4.04});
  draw_plot_axes();
  EXPECT_EQ(pixel_colour(45, 200), Colour::White);
  EXPECT_EQ(pixel_colour(300, 454), Colour::White);
  // Row 454 is below the frame, and the limit of 455 lets the axis be drawn there after all.
  draw_plot_axes({.below_row = 455});
  EXPECT_EQ(pixel_colour(300, 454), Colour::Blue);
}

TEST(PlotFrame, ACurveByColumnsBreaksAtALargeRiseAndEndsWhereAsked) {
  open_without_grid({0, 10}, {0, 4});
  set_draw_colour(Colour::Green);
  // The value 1 lies in row 350 and 2 in row 250. This rise of 100 rows exceeds 50, so no upright
  // line may appear at column 299.
  draw_curve_by_columns([](Extended x) { return x < 5 ? 1 : 2; },
                        {.last_column = 400, .breaking_rise = 50});
  EXPECT_EQ(pixel_colour(299, 350), Colour::Green);
  EXPECT_EQ(pixel_colour(299, 340), Colour::White);
  EXPECT_EQ(pixel_colour(400, 250), Colour::Green);
  EXPECT_EQ(pixel_colour(401, 250), Colour::White);
}

TEST(PlotFrame, AClickIsMarkedAlsoWhenThereIsNoRoomForItsPoint) {
  struct Point {
    Real6 x;
    Real6 y;
  };
  open_without_grid({-5, 5}, {-5, 5});
  std::vector<Point> points;
  toggle_point(points, 1, {MouseButtons::Left, 100, 100});
  // The limit is one point, so this click is marked but not stored. The click at (101, 99) is near
  // enough to the stored point to remove it together with its mark.
  toggle_point(points, 1, {MouseButtons::Left, 300, 300});
  ASSERT_EQ(points.size(), 1);
  EXPECT_EQ(pixel_colour(100, 100), Colour::Blue);
  EXPECT_EQ(pixel_colour(300, 300), Colour::Blue);
  toggle_point(points, 1, {MouseButtons::Left, 101, 99});
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(pixel_colour(100, 100), Colour::White);
}

TEST(PlotFrame, TheLegendLimitsTheParameterCurves) {
  for (const bool both : {false, true}) {
    set_used_parameters({.p = true, .q = both});
    set_parameter_values({2, 3});
    // Has to be created while p is still 2, since restore() goes back to the values found here.
    ParameterCurves curves;
    set_parameter_values({4, 5});
    while (curves.has_room()) curves.add_present_values();
    // Pairs of p and q take up more of the legend than p alone, so fewer fit.
    EXPECT_EQ(curves.pairs().size(), both ? 11 : 15);
    curves.restore();
    EXPECT_EQ(parameter_values().p, 2);
  }
}

}  // namespace
}  // namespace orvalto
