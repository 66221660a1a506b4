/*
 * Draws what surrounds the curves of a plot and supplies small helpers for marks, coloured texts
 * and curve colours. Positions and labels are worked out from the global PlotWindow, so its limits
 * must be set before anything is drawn. draw_plot_frame paints the whole screen white, and axes,
 * curves and marks therefore come after it. The helpers for texts and areas put back the colour or
 * fill that they found, whereas the frame and the axes leave their own settings behind.
 */
#include "kit/plot/frame.h"

#include <string>

#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"

namespace orvalto {
namespace {

constexpr int GRID_CELL = 20;
constexpr std::string_view WAIT_TEXT = "Please wait (or ESC)!";

// The fill settings are global to the graphics screen, so they are saved and put back around the
// bar.
void fill_area(int x1, int y1, int x2, int y2, Colour colour) {
  const FillSettings fill = get_fill_settings();
  set_fill_style(FillPattern::Solid, colour);
  fill_bar(x1, y1, x2, y2);
  set_fill_style(fill.pattern, fill.colour);
}

void draw_grid() {
  set_draw_colour(Colour::Brown);
  for (int x = FRAME_LEFT; x <= FRAME_RIGHT; x += GRID_CELL) {
    draw_line(x, FRAME_TOP, x, FRAME_BOTTOM);
  }
  for (int y = FRAME_TOP; y <= FRAME_BOTTOM; y += GRID_CELL) {
    draw_line(FRAME_LEFT, y, FRAME_RIGHT, y);
  }
}

void draw_limits() {
  out_text_at(10, 442, format_axis_number(PlotWindow.y().min));
  out_text_at(10, 52, format_axis_number(PlotWindow.y().max));
  out_text_at(34, 39, format_axis_number(PlotWindow.x().min));
  const std::string x_max = format_axis_number(PlotWindow.x().max);
  // A number of one character starts at the right edge of the frame; a longer one starts at the
  // fixed column 534.
  out_text_at(x_max.size() == 1 ? FRAME_RIGHT : 534, 39, x_max);
}

// One grid cell in each direction, labelled with the length that it stands for.
void draw_scale_marks() {
  // The marks are 20 pixels long, from 150 to 170 and from 90 to 110. These numbers are written
  // out, so they must change together with GRID_CELL or the labels no longer fit them.
  draw_line(150, 42, 170, 42);
  draw_line(150, 40, 150, 44);
  draw_line(170, 40, 170, 44);
  // The share of the width that falls to one cell: a window as many units wide as the frame has
  // cells is labelled 1.
  out_text_at(146, 31, format_axis_number(PlotWindow.width() * GRID_CELL / FRAME_WIDTH));

  draw_line(42, 90, 42, 110);
  draw_line(40, 90, 44, 90);
  draw_line(40, 110, 44, 110);
  set_text_style(Font::Bitmap, TextDirection::Vertical, 1);
  out_text_at(35, 86, format_axis_number(PlotWindow.height() * GRID_CELL / FRAME_HEIGHT));
  // The text direction is a global setting, and texts that follow expect it to be horizontal.
  set_text_style(Font::Bitmap, TextDirection::Horizontal, 1);
}

void draw_y_axis(int column, std::string_view name) {
  draw_line(column, 29, column, 458);
  draw_line(column + 1, 29, column + 1, 458);
  out_text_at(column - 3, 23, concat("^ ", name));
}

void draw_x_axis(int row, std::string_view name) {
  draw_line(42, row, 528, row);
  draw_line(42, row - 1, 528, row - 1);
  out_text_at(528, row - 3, ">");
  out_text_at(538, row - 4, name);
}

}  // namespace

void open_plot_screen() {
  // Set before the frame is drawn, since draw_plot_frame looks at it.
  GridOn = true;
  set_graphics_mode();
  draw_plot_frame();
}

void close_plot_screen() {
  wait_key_or_click();
  restore_text_mode();
}

void draw_plot_frame() {
  set_full_viewport();
  set_line_style(LineStyle::Thin);
  set_fill_style(FillPattern::Solid, Colour::White);
  fill_bar(0, 0, SCREEN_MAX_X, SCREEN_MAX_Y);
  if (GridOn) draw_grid();
  // Comes after the grid, which leaves brown as the drawing colour.
  set_draw_colour(Colour::Blue);
  draw_limits();
  draw_scale_marks();
}

void draw_plot_axes(const AxisStyle& style) {
  set_line_style(LineStyle::Thin);
  set_draw_colour(Colour::Blue);
  // The y axis stands in the column where x is 0, the x axis in the row where y is 0. Both are
  // rounded only after the test, so a zero far outside the plot never gets as far as round_to_int.
  const Real6 column = PlotWindow.column_of(0);
  const Real6 row = PlotWindow.row_of(0);
  // The extra pixel on each side lets an axis that lies on the edge of the frame be drawn.
  if (column > FRAME_LEFT - 1 && column < FRAME_RIGHT + 1) {
    draw_y_axis(round_to_int(column), style.y_name);
  }
  if (row > style.above_row && row < style.below_row) draw_x_axis(round_to_int(row), style.x_name);
}

void clear_plot_area(int x1, int y1, int x2, int y2) {
  fill_area(x1, y1, x2, y2, Colour::White);
}

void out_text_in(Colour colour, std::string_view text) {
  const Colour previous = draw_colour();
  set_draw_colour(colour);
  out_text(text);
  set_draw_colour(previous);
}

void out_text_in(Colour colour, int x, int y, std::string_view text) {
  const Colour previous = draw_colour();
  set_draw_colour(colour);
  out_text_at(x, y, text);
  set_draw_colour(previous);
}

WaitNotice::WaitNotice(int x, int y) : x_(x), y_(y) {
  out_text_in(Colour::Red, x, y, WAIT_TEXT);
}

// The place is painted white and not restored, so grid lines or curves under the notice are lost.
// The object must go out of scope while the plot is still on the screen.
WaitNotice::~WaitNotice() {
  const int width = GLYPH_SIZE * static_cast<int>(WAIT_TEXT.size());
  clear_plot_area(x_, y_, x_ + width - 1, y_ + GLYPH_SIZE - 1);
}

std::optional<Pixel> visible_pixel(Extended x, Extended y) {
  const Extended column = PlotWindow.column_of(x);
  const Extended row = PlotWindow.row_of(y);
  // Comparisons with NaN are false, so a point without a proper place counts as not visible.
  const bool visible = column > 0 && column < SCREEN_WIDTH && row > 0 && row < SCREEN_HEIGHT;
  if (!visible) return std::nullopt;
  return Pixel{round_to_int(column), round_to_int(row)};
}

void plot_point_mark(Extended x, Extended y, Colour colour, int size) {
  const std::optional<Pixel> centre = visible_pixel(x, y);
  if (!centre) return;
  // Size 7 gives a reach of 3, hence 3 + 1 + 3 pixels. An even size comes out one larger: 6 gives
  // 7 as well.
  const int reach = size / 2;
  fill_area(centre->column - reach, centre->row - reach, centre->column + reach,
            centre->row + reach, colour);
}

Colour next_curve_colour(Colour colour, Colour after_green) {
  // Tested first, so that the caller's choice replaces the plain next number.
  if (colour == Colour::Green) return after_green;
  if (colour >= Colour::LightMagenta) return Colour::Blue;
  return colour_number(static_cast<int>(colour) + 1);
}

// Cyan and light grey are too pale on white, and red is kept for other uses.
Colour relation_colour(int number) {
  if (number == 1) return Colour::Green;
  // Numbers 2 and 3 give 5 and 6, and 4 gives 8, which steps over light grey, 7. Number 1 has its
  // own case because the sum would give 4, red.
  return colour_number(number + (number < 4 ? 3 : 4));
}

}  // namespace orvalto
