/*
 * Tests whether a point lies under a click, measured in pixels on the screen so that the zoom does
 * not matter, and shows the number of points.
 */
#include "kit/plot/point_picking.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto {
namespace {

constexpr int CLICK_REACH = 3;
constexpr int COUNT_COLUMN = FRAME_RIGHT + 2;

}  // namespace

bool is_under_click(Extended x, Extended y, const Click& click) {
  return std::abs(PlotWindow.column_of(x) - click.x) < CLICK_REACH &&
         std::abs(PlotWindow.row_of(y) - click.y) < CLICK_REACH;
}

void show_point_count(std::string_view label, std::size_t count) {
  // Without this, a 9 written after a 10 would leave the old 0 standing.
  clear_plot_area(COUNT_COLUMN, HELP_ROW, SCREEN_MAX_X, SCREEN_MAX_Y);
  out_text_in(Colour::Blue, COUNT_COLUMN, HELP_ROW, concat(label, count));
}

}  // namespace orvalto
