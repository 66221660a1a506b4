/*
 * Draws small programs and looks at single pixels to see that the picture is right. The draw
 * helper sets the shared PlotWindow and fills the shared screen, so shows_near always judges the
 * latest drawing, by that window. The last test draws nothing and checks the clipping of a line on
 * its own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "chapters/linalg/programming/file.h"
#include "chapters/linalg/programming/graph.h"
#include "chapters/linalg/programming/graph_geometry.h"
#include "kit/plot/frame.h"
#include "platform/graphics.h"

namespace orvalto::linalg::programming {
namespace {

void draw(std::string_view file) {
  LinearProgram program = decode_program(file).value();
  solve_linear_program(program);
  PlotWindow = fit_program_window(evaluate_linear_program(program).value());
  open_plot_screen();
  draw_program(program);
}

// Within a pixel of the point of the plane, moved by so many pixels.
bool shows_near(Colour colour, Extended x, Extended y, int right = 0, int down = 0) {
  const Pixel centre = visible_pixel(x, y).value();
  for (const int row : {-1, 0, 1}) {
    if (pixel_colour(centre.column + right, centre.row + down + row) == colour) return true;
  }
  return false;
}

TEST(ProgramGraph, ShowsTheLinesTheOptimumAndTheFeasibleRegion) {
  draw("1 1 ;11 2 4 ;113 1 6 ;11");
  // The lines meet the axes at no more than x1 = 4 and x2 = 6, and the window ends at 1.2 times
  // these.
  EXPECT_NEAR(PlotWindow.x().min, -1.2, 1e-9);
  EXPECT_NEAR(PlotWindow.x().max, 4.8, 1e-9);
  EXPECT_NEAR(PlotWindow.y().max, 7.2, 1e-9);
  EXPECT_TRUE(shows_near(Colour::Green, 3, 0.5));
  EXPECT_TRUE(shows_near(Colour::Magenta, 1, 3));
  // The objective line through the optimum (1.6, 1.2) holds the points whose sum is 2.8, such as
  // this one.
  EXPECT_TRUE(shows_near(Colour::Red, 0.5, 2.3));
  EXPECT_TRUE(shows_near(Colour::Red, 1.6, 1.2, 0, -10));
  EXPECT_TRUE(shows_near(Colour::Blue, 1, 0.5));
  // Each point breaks just one condition: x1 >= 0, x2 >= 0, the first constraint (0.5 + 4 > 4) and
  // the second (6.6 + 0.3 > 6).
  for (const auto& [x, y] : {std::pair{-0.5, 0.5}, {1, -0.5}, {0.5, 2}, {2.2, 0.3}}) {
    EXPECT_FALSE(shows_near(Colour::Blue, x, y)) << x << ' ' << y;
  }
}

TEST(ProgramGraph, ArrowsPointToBetterValues) {
  for (const auto& [file, side] :
       {std::pair{"1 0 ;11 -1 1 ;11", 1}, {"-1 0 ;01 -1 1 ;11", 1}, {"1 0 ;01 -1 1 ;10", -1}}) {
    draw(file);
    // These programs are all unbounded, so the arrow is looked for beside the origin. Minimising
    // -x1 improves to the right, just as maximising x1 does.
    EXPECT_TRUE(shows_near(Colour::Red, 0, 0, 15 * side, 30)) << file;
    EXPECT_FALSE(shows_near(Colour::Red, 0, 0, -15 * side, 30)) << file;
  }
  draw("0 1 ;11 -1 1 ;11");
  EXPECT_TRUE(shows_near(Colour::Red, 0, 0, 30, -15));
}

TEST(ProgramGraph, ALineThroughACornerCrossesTheFrame) {
  PlotRanges window;
  window.set_x({-1, 9});
  window.set_y({-1, 4});
  // The line x1 = x2 enters at the corner (-1, -1), where two edges meet, and leaves through the
  // top at (4, 4).
  const Segment diagonal = line_in_frame({{1, -1}, Relation::AtMost, 0}, window).value();
  EXPECT_NEAR(std::abs(diagonal.to.row - diagonal.from.row), FRAME_HEIGHT, 1e-6);
  // In this window x1 + x2 is at most 13, so the line for 20 misses it.
  EXPECT_FALSE(line_in_frame({{1, 1}, Relation::AtMost, 20}, window));
}

}  // namespace
}  // namespace orvalto::linalg::programming
