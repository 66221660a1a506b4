// The frame that every plot stands in, and the small marks and texts that plots share.
#pragma once

#include <optional>
#include <string_view>

#include "kit/plot/plot_window.h"
#include "platform/colour.h"

namespace orvalto {

inline bool GridOn = true;

// Where the captions of curves and the parameter values stand, to the right of the frame.
inline constexpr int LEGEND_COLUMN = 570;
// Below the frame: one line for questions and messages, and one for help and coordinates.
inline constexpr int STATUS_ROW = 462;
inline constexpr int HELP_ROW = 471;

// Switches to graphics, turns the grid on and draws the frame.
void open_plot_screen();
// Leaves the picture standing for one more key or click, then returns to the text screen.
void close_plot_screen();

// A white screen with the grid, the limits and the scale marks of PlotWindow. Afterwards lines are
// thin and blue and the fill is solid white.
void draw_plot_frame();

struct AxisStyle {
  std::string_view x_name = "x";
  std::string_view y_name = "y";
  // The x axis is drawn when it lies strictly between these rows.
  int above_row = FRAME_TOP - 1;
  int below_row = FRAME_BOTTOM + 1;
};
// The axes that fall inside the frame. Afterwards lines are thin and blue.
void draw_plot_axes(const AxisStyle& style = {});

// Paints the area white; the fill style stays.
void clear_plot_area(int x1, int y1, int x2, int y2);

// out_text and out_text_at in another colour; the drawing colour stays.
void out_text_in(Colour colour, std::string_view text);
void out_text_in(Colour colour, int x, int y, std::string_view text);

// "Please wait (or ESC)!" in red for as long as it lives.
class WaitNotice {
 public:
  explicit WaitNotice(int x = 440, int y = 8);
  ~WaitNotice();
  WaitNotice(const WaitNotice&) = delete;
  WaitNotice& operator=(const WaitNotice&) = delete;

 private:
  int x_;
  int y_;
};

struct Pixel {
  int column;
  int row;
};
// The pixel of a point of the plane, when that lies strictly inside the screen.
std::optional<Pixel> visible_pixel(Extended x, Extended y);

// A filled square of an odd size around the point (x, y) of the plane, when that is visible.
void plot_point_mark(Extended x, Extended y, Colour colour, int size = 7);

// The colour of the curve after one in `colour`: the next number, but `after_green` follows green,
// and blue follows light magenta.
Colour next_curve_colour(Colour colour, Colour after_green = Colour::Red);
// The colour of the first, second, ... constraint or proposition: 2, 5, 6, 8, 9, ...
Colour relation_colour(int number);

}  // namespace orvalto
