/*
 * Tests the choice of the first window, the drawn pixels, the curves derived from a function, and
 * the interval kept while the user moves the picture. Drawn curves are judged by the colour at a
 * point, through the global PlotWindow that draw() has set, so colour_at() must follow the drawing
 * it asks about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/onevar/real/graph_picture.h"
#include "kit/plot/frame.h"
#include "kit/screen/keys.h"
#include "platform/graphics.h"
#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

void expect_range(Range range, Extended min, Extended max) {
  EXPECT_NEAR(range.min, min, 1e-9);
  EXPECT_NEAR(range.max, max, 1e-9);
}

void draw(const char* y, Range x, Range height, CurveKind kind) {
  const RealFunctionState state = typed_function(y);
  ParameterInterval interval;
  PlotWindow.set_x(x);
  PlotWindow.set_y(height);
  open_plot_screen();
  GraphPicture(state, interval).add_curve(kind);
}

Colour colour_at(Extended x, Extended y) {
  return pixel_colour(round_to_int(PlotWindow.column_of(x)), round_to_int(PlotWindow.row_of(y)));
}

TEST(RealGraph, TheFirstWindowIsNeverEmptyNorBlownUpByAPole) {
  // A constant has no height of its own, so a narrow window is laid around it.
  expect_range(first_view(typed_function("3"), {0, 1}).window.y(), 2.99995, 3.00005);
  expect_range(first_view(typed_function("ln(x)"), {-2, -1}).window.y(), -0.25, 0.25);
  EXPECT_LT(first_view(typed_function("1/cos(x)"), {0, PI}).window.height(), 20);

  // x stays at 2 while y = t, a vertical line, which still needs a window of some width.
  const FirstView line = first_view(typed_function("t", "2"), {0, 100});
  expect_range(line.window.x(), 2, 2.5);
  expect_range(line.window.y(), 0, 40);
}

TEST(RealGraph, NoLineCrossesAPoleOrAJump) {
  draw("tan(x)", {-5, 5}, {-4, 4}, CurveKind::Function);
  EXPECT_EQ(colour_at(std::atan(3.0L), 3), Colour::Green);
  EXPECT_NE(colour_at(PI / 2, 0.5), Colour::Green);

  // The function jumps from 0.01 to 2.01 at x = 1.01. The inverse exchanges the axes: (3, 2) lies
  // on it, as 2+1 = 3, and (1, 1.01) in the gap.
  draw("x+sgn(x-1.01)", {-5, 5}, {-4, 4}, CurveKind::Inverse);
  EXPECT_EQ(colour_at(3, 2), Colour::Magenta);
  EXPECT_NE(colour_at(1, 1.01), Colour::Magenta);
}

// The evolute of a cycloid is the same cycloid, moved by (π, -2).
TEST(RealGraph, TheOverlaysOfACycloid) {
  const RealFunctionState state = typed_function("1-cos(t)", "t-sin(t)");
  for (const Extended t : {0.5L, 2.0L, 4.0L}) {
    const CurvePoint centre = GraphCurve(state, CurveKind::Evolute).at(t).value();
    EXPECT_NEAR(centre.x, t + std::sin(t), 1e-9);
    EXPECT_NEAR(centre.y, std::cos(t) - 1, 1e-9);
    // By parameter the slope is sin(t)/(1-cos(t)), which is 1/tan(t/2).
    EXPECT_NEAR(GraphCurve(state, CurveKind::FirstDerivative).at(t)->y, 1 / std::tan(t / 2), 1e-9);
    EXPECT_NEAR(GraphCurve(state, CurveKind::SecondDerivative).at(t)->y,
                -std::pow(1 - std::cos(t), -2), 1e-9);
  }
}

TEST(RealGraph, TheIntervalOfACurveFollowsThePicture) {
  const RealFunctionState state = typed_function("t", "t");
  const GraphCurve diagonal(state, CurveKind::Function);
  const auto drawn_after = [&](char key) {
    // A new view for each key, so the moves do not add up. The window is copied before the move
    // because the adjustment compares both.
    FirstView view = first_view(state, {0, 20});
    const PlotRanges before = view.window;
    view.window.navigate(key);
    adjust_parameter_interval(view.interval, diagonal, key, before, view.window);
    return view.interval.drawn;
  };
  expect_range(drawn_after(Key::Left), 0, 24);
  expect_range(drawn_after(Key::PageDown), 0, 24);
  expect_range(drawn_after(Key::Right), 0, 20);
}

}  // namespace
}  // namespace orvalto::real
