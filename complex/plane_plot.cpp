// The numbers, and the roots of one of them, in the Gaussian plane.
#include <algorithm>

#include "complex/dialogs.h"
#include "complex/store.h"
#include "kit/plot/navigation.h"
#include "kit/plot/plot_input.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"

namespace orvalto::zeta {
namespace {

// The bars in draw_point are cut to this radius: their corners lie sqrt(3*3 + 2*2) = 3.6 pixels
// from the centre. A smaller circle would leave them sticking out.
constexpr int POINT_RADIUS = 4;
constexpr int TITLE_COLUMN = 400;
constexpr int TITLE_ROW = 15;

struct Point {
  // Counts from 1, and is what ask_root_base searches for. The function's value has one as well,
  // although its index is empty.
  int number;
  // What follows the "z" of its label: nothing for the function's value.
  std::string index;
  Complex value;
};

// Once made, the values must not be empty, because draw_roots takes the radius of its circle from
// the first of them.
struct Roots {
  std::string base_index;
  std::vector<Complex> values;
};

struct PlanePicture {
  std::vector<Point> points;
  // Empty unless one of the points is its value.
  std::string function;
  std::optional<Roots> roots;
  PlotScale scale{.rule = ScaleRule::RaiseShorterMaximum};
};

// Slots without a value are counted but give no point, so numbers keep their names: with z2
// missing, z1 and z3 still get 1 and 3.
PlanePicture picture_of(const ComplexState& state) {
  PlanePicture picture;
  if (result_is_function_value(state)) picture.function = state.function;
  int number = 0;
  for (const std::optional<Complex>& value : number_values(state)) {
    // The increment has to stay in the left operand of &&, where it runs for each slot, with or
    // without a function.
    const bool of_function = ++number == RESULT_NUMBER && !picture.function.empty();
    if (value) picture.points.push_back({number, of_function ? "" : concat(number), *value});
  }
  return picture;
}

// ---- The window ----

void fit_window(PlanePicture& picture) {
  // Needs at least one point. The ranges are gathered first, then widened by margins, then given a
  // minimum length, and only after that handed to PlotWindow.
  Range x;
  Range y;
  const auto include = [&](Complex z) {
    x.include(z.real());
    y.include(z.imag());
  };
  for (const Point& point : picture.points) include(point.value);
  if (picture.roots) std::ranges::for_each(picture.roots->values, include);
  x = with_margins(x);
  y = with_margins(y);
  // When all points lie on one axis, the other range takes its length from that one.
  x.max = std::max(x.max, x.min + y.length());
  // Comes after x has been widened, since it measures by the new x. With x from 0 to 10 and y of
  // no length at 0, y.max becomes 0 + 10 / 2 = 5.
  y.max = std::max(y.max, y.min + x.length() / 2);
  PlotWindow.set_x(x);
  PlotWindow.set_y(y);
  PlotWindow.scale_one_to_one(picture.scale.rule);
  // Has to agree with the window just set: draw_roots draws its circle only when this is true.
  picture.scale.one_to_one = true;
}

// ---- Drawing ----

void draw_titles(const PlanePicture& picture) {
  out_text_in(Colour::Red, TITLE_COLUMN, TITLE_ROW, "Gaussian complex number plane");
  if (picture.roots) {
    const std::string& index = picture.roots->base_index;
    // One more digit in the title starts it 8 pixels further left.
    out_text_in(Colour::Red, index.empty() ? 552 : 544, 27, "Roots of z" + index);
  }
  if (picture.function.empty()) return;
  const std::string caption = "z= " + picture.function;
  // The caption starts in column 10. If it would reach the title's first column, it moves up from
  // row 15 to row 5, so that the two do not overwrite each other.
  const bool meets_title = 10 + GLYPH_SIZE * caption.size() >= TITLE_COLUMN;
  out_text_in(Colour::Green, 10, meets_title ? TITLE_ROW - 10 : TITLE_ROW, caption);
}

// Filled with bars: a flood would stop short where two points overlap.
void draw_point(Complex z, Colour colour) {
  // There is no pixel for a point outside the window, and such a point is left out.
  const std::optional<Pixel> centre = visible_pixel(z.real(), z.imag());
  if (!centre) return;
  const auto [x, y] = *centre;
  set_draw_colour(colour);
  set_fill_style(FillPattern::Solid, colour);
  draw_circle(x, y, POINT_RADIUS);
  fill_bar(x - 3, y - 2, x + 3, y + 2);
  fill_bar(x - 2, y - 3, x + 2, y + 3);
}

// On a white patch, because the axis would strike out the label of a real number.
void draw_label(const Point& point) {
  const std::optional<Pixel> centre = visible_pixel(point.value.real(), point.value.imag());
  if (!centre) return;
  const std::string label = 'z' + point.index;
  // Ten columns to the right clears the circle of radius 4, and the white patch, which begins one
  // column earlier, does not touch it either.
  const int x = centre->column + 10;
  const int y = centre->row - GLYPH_SIZE / 2;
  clear_plot_area(x - 1, y, x + GLYPH_SIZE * static_cast<int>(label.size()), y + GLYPH_SIZE - 1);
  out_text_in(Colour::Green, x, y, label);
}

// The roots of one number have the same modulus and so lie on a circle around 0. That is a circle
// on the screen only when both axes have the same scale. Its radius is converted to pixels by the
// x axis: modulus 2 in a window 8 wide gives a quarter of FRAME_WIDTH.
void draw_roots(const Roots& roots, const PlotScale& scale) {
  for (const Complex root : roots.values) draw_point(root, Colour::Red);
  if (!scale.one_to_one) return;
  set_draw_colour(Colour::Red);
  draw_circle(round_to_int(PlotWindow.column_of(0)), round_to_int(PlotWindow.row_of(0)),
              round_to_int(modulus(roots.values.front()) * FRAME_WIDTH / PlotWindow.width()));
}

void draw_picture(const PlanePicture& picture) {
  draw_plot_axes();
  draw_titles(picture);
  // The labels go first, all of them: the patch under a label would otherwise wipe out a
  // neighbouring point that was already drawn.
  std::ranges::for_each(picture.points, draw_label);
  for (const Point& point : picture.points) draw_point(point.value, Colour::Green);
  if (picture.roots) draw_roots(*picture.roots, picture.scale);
}

// ---- The roots ----

// Asks until the answer is an integer, or a z that stands for z5. Nothing after ESC.
std::optional<int> ask_root_parameter(const GraphicsField& field) {
  while (const std::optional<std::string> text = input_line_in_graphics(field)) {
    if (upper_case(*text) == "Z") return RESULT_NUMBER;
    const int value = text_to_int(*text, ConversionErrorFlag);
    if (!ConversionErrorFlag) return value;
  }
  return std::nullopt;
}

// A single point is taken without a question. With z1, z3 and a function's value the prompt reads
// "Root of which number (1,3,z)= ", its last comma turned into the bracket. A number that has no
// point is asked for again, and ESC gives nothing.
std::optional<Point> ask_root_base(const std::vector<Point>& points) {
  if (points.size() == 1) return points.front();
  std::string prompt = "Root of which number (";
  for (const Point& point : points) prompt += (point.index.empty() ? "z" : point.index) + ',';
  prompt.back() = ')';
  prompt += "= ";
  while (const auto number = ask_root_parameter({.prompt = prompt, .characters = "0123456789zZ"})) {
    const auto point = std::ranges::find(points, *number, &Point::number);
    if (point != points.end()) return *point;
  }
  return std::nullopt;
}

std::optional<Roots> ask_for_roots(const std::vector<Point>& points) {
  const std::optional<Point> base = ask_root_base(points);
  if (!base) return std::nullopt;
  while (const std::optional<int> exponent = ask_root_parameter({.prompt = "Root exponent= "})) {
    // Exponents below 2, negative ones among them, are asked for again.
    if (*exponent < 2) continue;
    // The exponent n is passed as the fraction 1/n. If the power has no value, the roots are built
    // from 0.
    const Complex main_value = power(base->value, {1, *exponent}).value_or(0);
    Roots roots{base->index};
    for (const Polar root : fellow_roots(main_value, *exponent)) {
      roots.values.push_back(convert_complex_form(root));
    }
    return roots;
  }
  return std::nullopt;
}

// False for a key that ends the plot.
bool follow_key(PlanePicture& picture) {
  KeyPanel panel(picture.scale);
  panel.add("r roots");
  panel.navigate();
  // G does not end here: after dropping the roots it goes on to handle_view_key like the other
  // view keys.
  if (LastKey == 'G') picture.roots.reset();
  if (LastKey != 'R') return handle_view_key(picture.scale);
  // After ESC the roots found earlier stay. The window is fitted again in either case, and
  // returning true makes the caller redraw the picture.
  if (const std::optional<Roots> roots = ask_for_roots(picture.points)) picture.roots = roots;
  fit_window(picture);
  return true;
}

}  // namespace

// Returns before the screen is opened when there is no point, which fit_window and ask_root_base
// rely on.
void plot_gaussian_plane(const ComplexState& state) {
  PlanePicture picture = picture_of(state);
  if (picture.points.empty()) return;
  fit_window(picture);
  open_plot_screen();
  draw_picture(picture);
  while (follow_key(picture)) {
    draw_plot_frame();
    draw_picture(picture);
  }
  close_plot_screen();
}

}  // namespace orvalto::zeta
