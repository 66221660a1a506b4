/*
 * Walks a curve from GraphCurve sample by sample over the window, or over the drawn values of t,
 * and joins the samples through a pen that lifts where the curve is undefined or off the drawing
 * columns. The constructor comes first: it fits the step of t and draws titles and axes. Each
 * add_curve call then sets the colour and legend entry before trace does the sampling. colour_ and
 * legend_row_ carry over from call to call, so the order of the calls decides the layout.
 * PlotWindow is read throughout and must stay as it was when the step was fitted.
 */
#include "chapters/onevar/real/graph_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "kit/plot/curve_pen.h"
#include "kit/plot/frame.h"
#include "kit/screen/keys.h"
#include "kit/text/number_text.h"
#include "platform/graphics.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr int LEGEND_DISTANCE = 20;
constexpr int ESC_NOTICE_COLUMN = 586;
constexpr int MIDPOINT_RADIUS = 4;

// A curve that is free to move sideways is drawn between these columns.
constexpr Extended LEFTMOST_COLUMN = 21;
constexpr Extended RIGHTMOST_COLUMN = 600;

struct Overlay {
  CurveKind kind;
  std::string_view caption;
  Colour colour;
};
constexpr std::array<Overlay, 6> OVERLAYS{{
    {CurveKind::FirstDerivative, "y'", Colour::Cyan},
    {CurveKind::SecondDerivative, "y''", Colour::LightMagenta},
    {CurveKind::Evolute, "evolute", Colour::Red},
    {CurveKind::Inverse, "inverse", Colour::Magenta},
    {CurveKind::Taylor, "Taylor", Colour::Red},
    {CurveKind::Fourier, "Fourier", Colour::Red},
}};

// Applying it twice gives the first point back, which GraphPen uses to mirror a place for the pen
// and mirror the resulting line back.
ScreenPoint transposed(ScreenPoint point) {
  return {point.row, point.column};
}

// The two branches of the evolute of a cusp come close together, and must not be joined.
bool passes_cusp(const CurvePoint& before, const CurvePoint& point) {
  // Both conditions must hold. Slopes of -3 and 2.5 differ by 5.5, so with a radius of 0.1 the
  // points stay apart, but with a radius of 0.5 they are joined, since a steep bend alone is no
  // cusp.
  constexpr Extended SHARP_TURN = 5;
  constexpr Extended SMALL_RADIUS = 0.2L;
  return std::abs(point.slope - before.slope) >= SHARP_TURN &&
         std::abs(point.radius) <= SMALL_RADIUS;
}

// A CurvePen that knows the kinds of curves. The pen watches the rows for jumps; the inverse jumps
// sideways, so the pen is shown its mirror image.
class GraphPen {
 public:
  explicit GraphPen(CurveKind kind) : kind_(kind), pen_(settings(kind)) {}

  Extended next_step() { return pen_.next_step(); }

  // The pen is told of each point inside the columns, even when the segment to it is held back at
  // a cusp. Only the segment is dropped, and drawing goes on from the far branch.
  void draw_to(const std::optional<CurvePoint>& point) {
    if (point && in_range(LEFTMOST_COLUMN, RIGHTMOST_COLUMN, PlotWindow.column_of(point->x))) {
      const auto line = advance(*point);
      if (line && !(kind_ == CurveKind::Evolute && passes_cusp(before_, *point))) {
        draw_segment(*line);
      }
      before_ = *point;
    } else {
      pen_.lift();
    }
  }

 private:
  // Static, because it runs in the initialiser of pen_, before the pen exists.
  static PenSettings settings(CurveKind kind) {
    PenSettings settings;
    // The mirrored pen measures x instead of y, so its slack is set from the width of the window:
    // eight times the part of x that one column covers.
    if (kind == CurveKind::Inverse)
      settings.slack_per_column = 8 * PlotWindow.width() / FRAME_WIDTH;
    return settings;
  }

  std::optional<Segment> advance(const CurvePoint& point) {
    const ScreenPoint place{PlotWindow.column_of(point.x), PlotWindow.row_of(point.y)};
    if (kind_ != CurveKind::Inverse) return pen_.advance(point.y, place);
    const auto line = pen_.advance(point.x, transposed(place));
    if (!line) return std::nullopt;
    return Segment{transposed(line->from), transposed(line->to)};
  }

  CurveKind kind_;
  CurvePen pen_;
  CurvePoint before_{};
};

void draw_titles(const RealFunctionState& state) {
  set_draw_colour(Colour::Green);
  out_text_at(8, 6, "y= " + state.y_text);
  if (state.is_parametric) out_text_at(8, 16, "x= " + state.x_text);
  if (state.uses_y1()) out_text_at(8, 26, "y1= " + state.y1_text);
}

}  // namespace

// The fit may shorten the caller's interval, and interval_ refers to that same object, so trace
// sees the shortened range. Without a parameter the step is 0 and is not used, as trace then takes
// one column per step.
GraphPicture::GraphPicture(const RealFunctionState& state, ParameterInterval& interval)
    : state_(state),
      interval_(interval),
      parameter_step_(state.is_parametric ? fit_parameter_step(interval, PlotWindow) : 0) {
  draw_titles(state);
  draw_plot_axes();
}

// The colour moves on for overlays too, although they are drawn in their own colours.
void GraphPicture::add_curve(CurveKind kind) {
  colour_ = next_curve_colour(colour_, Colour::Magenta);
  if (kind == CurveKind::Function) {
    add_function();
  } else {
    add_overlay(kind);
  }
}

void GraphPicture::add_function() {
  set_draw_colour(colour_);
  trace(CurveKind::Function);
  if (ParametersUsed) legend_row_ = draw_parameter_values(legend_row_ + LEGEND_DISTANCE);
}

void GraphPicture::add_overlay(CurveKind kind) {
  // The result is used without a test for the end, so each kind that arrives here needs an entry
  // in OVERLAYS. Function has none, and add_curve sends it elsewhere.
  const Overlay& overlay = *std::ranges::find(OVERLAYS, kind, &Overlay::kind);
  set_draw_colour(overlay.colour);
  legend_row_ += LEGEND_DISTANCE;
  out_text_at(LEGEND_COLUMN, legend_row_, overlay.caption);
  mark_series_origin(kind);

  const bool slow = kind == CurveKind::Evolute;
  // The notice stands only while the evolute is being traced; the blocks written afterwards cover
  // its three letters.
  if (slow) out_text_at(ESC_NOTICE_COLUMN, legend_row_ + 10, "ESC");
  trace(kind);
  if (slow) out_text_in(Colour::White, ESC_NOTICE_COLUMN, legend_row_ + 10, "███"_cp);
}

// The midpoint of the Taylor polynomial, or the period of the Fourier series.
void GraphPicture::mark_series_origin(CurveKind kind) const {
  if (kind == CurveKind::Taylor && state_.taylor) {
    const auto pixel = visible_pixel(state_.taylor->midpoint, state_.taylor->midpoint_value);
    if (pixel) draw_circle(pixel->column, pixel->row, MIDPOINT_RADIUS);
  }
  if (kind == CurveKind::Fourier && state_.fourier) {
    const Extended from = PlotWindow.column_of(state_.fourier->a);
    const Extended to = PlotWindow.column_of(state_.fourier->b);
    const Extended axis = PlotWindow.row_of(0);
    // The period is drawn on the x axis and again one row higher, so that it stands out from the
    // axis as a thicker line.
    for (const Extended row : {axis, axis - 1}) draw_segment({{from, row}, {to, row}});
  }
}

void GraphPicture::trace(CurveKind kind) const {
  const bool is_curve = state_.is_parametric;
  const Range range = is_curve ? interval_.drawn : PlotWindow.x();
  const Extended step = is_curve ? parameter_step_ : PlotWindow.width() / FRAME_WIDTH;
  const bool can_break_off = kind == CurveKind::SecondDerivative || kind == CurveKind::Evolute;
  const GraphCurve curve(state_, kind);
  GraphPen pen(kind);

  set_line_style(LineStyle::Thick);
  const Extended last_sample = range.length() / step;
  // Starting at -1 lets a first pen step of 1 land exactly on range.min. The keyboard is asked
  // only for the kinds that can be broken off.
  for (Extended sample = -1; sample < last_sample && !(can_break_off && escape_pressed());) {
    // The cap makes the last sample fall exactly on the end of the range, whatever the pen's step;
    // with last_sample 640, a step from 639.5 stops at 640 and ends the loop.
    sample = std::min(sample + pen.next_step(), last_sample);
    pen.draw_to(curve.at(range.min + sample * step));
  }
  set_line_style(LineStyle::Thin);
}

}  // namespace orvalto::real
