/*
 * Chooses the first plot window for a function and draws the title, curves and legend of one
 * picture. The window is only returned; drawing uses the global PlotWindow, which must be set
 * before a curve is added. Functions and their antiderivatives go through the same routine, which
 * leaves gaps at the real poles. The picture keeps the last curve colour and legend row, so the
 * order of the calls decides how the entries look and where they stand.
 */
#include "chapters/onevar/rational/graph_picture.h"

#include "kit/dialogs/parameters.h"
#include "kit/plot/curve_pen.h"
#include "kit/plot/frame.h"
#include "kit/plot/plot_parameters.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

// The first y range comes from the inner points of this grid, as far as they are clear of poles.
constexpr int SAMPLE_STEPS = 30;
// Steps 2 to 28 are sampled, so the values near the ends of the x range do not count.
constexpr int OUTER_STEPS = 2;
constexpr Extended LEAST_SAMPLED_DENOMINATOR = 1e-3L;

constexpr std::size_t TITLE_WIDTH = 79;
constexpr int LEGEND_DISTANCE = 10;
constexpr int BREAKING_RISE = 50;

void draw_title(std::string_view title) {
  constexpr std::string_view MORE = "...";
  set_draw_colour(Colour::Blue);
  out_text_at(8, 6, title.substr(0, TITLE_WIDTH));
  if (title.size() <= TITLE_WIDTH) return;
  const std::string_view rest = title.substr(TITLE_WIDTH);
  // A title over 158 characters keeps 76 on the second line, followed by the dots.
  out_text_at(8, 15,
              rest.size() > TITLE_WIDTH ? concat(rest.substr(0, TITLE_WIDTH - MORE.size()), MORE)
                                        : std::string(rest));
}

// The column of a pole is left out, so that no line crosses even a weak one.
template <typename Curve>
void draw_between_poles(const Curve& curve, const Factors& poles) {
  // Poles are looked for half a column to either side of x, so neighbouring columns together leave
  // no gap where one could be missed.
  const Extended half_column = PlotWindow.width() / FRAME_WIDTH / 2;
  const auto y_at = [&](Extended x) {
    return has_real_root_in(poles, x, x, half_column) ? std::nullopt
                                                      : std::optional(curve.value(x));
  };
  set_line_style(LineStyle::Thick);
  draw_curve_by_columns(y_at, {.breaking_rise = BREAKING_RISE});
  set_line_style(LineStyle::Thin);
}

}  // namespace

PlotRanges first_window(const RationalFunction& function) {
  Range x{-1, 1};
  for (const Root& root : function.roots) x.include(root.value.real());
  for (const Root& pole : function.poles.separate) {
    x.include(pole.is_complex() ? factor_polynomial(pole)[1] : pole.value.real());
  }
  // The margins come before the sampling, so the y range is taken from the widened x range.
  x = with_margins(x);

  Range y{-1, 1};
  for (int i = OUTER_STEPS; i <= SAMPLE_STEPS - OUTER_STEPS; ++i) {
    // For x from -3 to 3 the step is 0.2, and the samples run from -2.6 to 2.6.
    const Extended at = x.min + i * x.length() / SAMPLE_STEPS;
    if (std::abs(function.denominator_value(at)) > LEAST_SAMPLED_DENOMINATOR) {
      y.include(function.value(at));
    }
  }
  PlotRanges window;
  window.set_x(x);
  window.set_y(with_margins(y));
  return window;
}

GraphPicture::GraphPicture(std::string_view title) {
  draw_title(title);
  draw_plot_axes();
}

void GraphPicture::add_function(const RationalFunction* function) {
  // Moves on for a null function too, so that each pair of p and q keeps its colour when the
  // picture is drawn again.
  colour_ = next_curve_colour(colour_);
  set_draw_colour(colour_);
  if (function) draw_between_poles(*function, function->poles.separate);
  if (ParametersUsed) legend_row_ = draw_parameter_values(legend_row_ + LEGEND_DISTANCE);
}

// Leaves colour_ alone, so an integral does not shift the colours of later functions, but it takes
// a legend row like them.
void GraphPicture::add_integral(const RationalFunction& function) {
  set_draw_colour(INTEGRAL_COLOUR);
  draw_between_poles(function.antiderivative, function.poles.separate);
  legend_row_ += LEGEND_DISTANCE;
  out_text_at(LEGEND_COLUMN, legend_row_, "integral");
}

}  // namespace orvalto::rational
