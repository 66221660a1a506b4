// A small plot for the journeys: the formula on the command line for x in 0..10 and y in -2..6,
// with p = 2 and q = 3. With the word "points" in its place, points are picked with the mouse.
// The top line shows the window and the last key.
#include <string>
#include <vector>

#include "engine/formula/formula.h"
#include "kit/plot/curve_pen.h"
#include "kit/plot/frame.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_input.h"
#include "kit/plot/plot_parameters.h"
#include "kit/plot/point_picking.h"
#include "kit/screen/screen.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"
#include "platform/process.h"

namespace orvalto {
namespace {

std::string range_text(Range range) {
  return concat(format_axis_number(range.min), "..", format_axis_number(range.max));
}

void draw_picture(const CompiledFormula& formula) {
  draw_plot_frame();
  out_text_at(8, 6,
              concat("x ", range_text(PlotWindow.x()), " y ", range_text(PlotWindow.y()), ";"));
  draw_plot_axes();
  set_line_style(LineStyle::Thick);
  set_draw_colour(Colour::Green);
  draw_function_curve([&](Extended x) {
    FormulaVariables['X'] = x;
    const Extended y = evaluate_formula(formula);
    return FormulaErrorFlag ? std::nullopt : std::optional(y);
  });
  draw_parameter_values(27);
}

void show_graph(const std::string& text) {
  CompiledFormula formula;
  compile_formula("XPQ", text, formula);
  set_used_parameters(parameters_in_compiled(formula));
  set_parameter_values({2, 3});
  PlotScale scale;
  do {
    draw_picture(formula);
    KeyPanel panel(scale);
    panel.add_parameter_keys();
    panel.navigate();
  } while (handle_view_key(scale) || handle_parameter_key() != ParameterKey::Other);
  close_plot_screen();
}

void pick() {
  struct Point {
    Real6 x;
    Real6 y;
  };
  std::vector<Point> points;
  if (const std::optional<Click> click = KeyPanel({}).navigate_or_click()) {
    pick_points(points, 3, "Points: ", *click);
  }
  const std::optional<std::string> weight =
      input_line_in_graphics({.prompt = "Weight: ", .max_length = 4, .ends_when_full = true}, "15");
  restore_text_mode();
  for (const Point& point : points) {
    write_text("(", format_number(point.x), ",", format_number(point.y), ")");
  }
  write_text(" weight ", weight.value_or("none"));
}

void run_probe() {
  PlotWindow.set_x({0, 10});
  PlotWindow.set_y({-2, 6});
  open_plot_screen();
  if (const std::string word = command_line_word(1); word == "points") {
    pick();
  } else {
    show_graph(word);
  }
  write_line(" closed");
  wait_key_or_click();
}

}  // namespace
}  // namespace orvalto

int main(int argc, char** argv) {
  orvalto::start_runtime(argc, argv);
  orvalto::run_probe();
}
