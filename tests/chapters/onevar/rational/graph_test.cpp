/*
 * Draws a rational function with its integral and reads single pixels back. Points are turned into
 * pixels through the shared PlotWindow, so draw has to set its ranges before colour_at is used.
 */
#include <gtest/gtest.h>

#include "chapters/onevar/rational/graph_picture.h"
#include "kit/plot/frame.h"
#include "platform/graphics.h"
#include "tests/chapters/onevar/rational/calculated.h"

namespace orvalto::rational {
namespace {

Colour colour_at(Extended x, Extended y) {
  return pixel_colour(round_to_int(PlotWindow.column_of(x)), round_to_int(PlotWindow.row_of(y)));
}

void draw(const RationalFunction& function) {
  PlotWindow.set_x({-5, 5});
  PlotWindow.set_y({-4, 4});
  open_plot_screen();
  GraphPicture picture("");
  picture.add_function(&function);
  picture.add_integral(function);
}

// Both cases span -5 to 10 and get a margin of 1. The second has the complex roots 10+i and 10-i,
// so their real part counts.
TEST(RationalGraph, TheFirstWindowHoldsThePolesOrTheRoots) {
  for (const RationalFunction& function :
       {calculated("1", "(x+5)*(x-10)"), calculated("(x+5)*(x^2-20*x+101)")}) {
    EXPECT_NEAR(first_window(function).x().min, -6, 1e-9);
    EXPECT_NEAR(first_window(function).x().max, 11, 1e-9);
  }
}

TEST(RationalGraph, ShowsTheFunctionAndItsIntegralHoweverSmallTheDenominator) {
  draw(calculated("0.0001", "0.0001*x"));
  EXPECT_EQ(colour_at(-0.5, -2), Colour::Green);
  EXPECT_EQ(colour_at(-3, std::log(3.0L)), INTEGRAL_COLOUR);
}

// The two columns beside the pole are only 40 rows apart.
TEST(RationalGraph, NoLineCrossesAWeakPole) {
  // The function is 2+0.004/(x-1.01), nearly 2 except close to the pole.
  draw(calculated("2*(x-1.01)+0.004", "x-1.01"));
  EXPECT_EQ(colour_at(3, 2), Colour::Green);
  EXPECT_NE(colour_at(1.01, 1.7), Colour::Green);
}

}  // namespace
}  // namespace orvalto::rational
