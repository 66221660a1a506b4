// What the graph shows: its first window, the points of its curves, and how much of a curve
// x(t), y(t) is drawn.
#pragma once

#include <cstdint>
#include <optional>

#include "chapters/onevar/real/function.h"
#include "chapters/onevar/real/state.h"
#include "kit/plot/plot_window.h"

namespace orvalto::real {

enum class CurveKind : std::uint8_t {
  Function,
  FirstDerivative,
  SecondDerivative,
  Evolute,
  Inverse,
  Taylor,
  Fourier,
};

struct CurvePoint {
  Extended x;
  Extended y;
  // For the evolute: the slope of the function, and its radius of curvature over its speed.
  Extended slope = 0;
  Extended radius = 0;
};

// One curve of the present function.
class GraphCurve {
 public:
  GraphCurve(const RealFunctionState& state, CurveKind kind);

  // For a value of the variable; nothing where the curve is undefined.
  std::optional<CurvePoint> at(Extended variable) const;

 private:
  Value height(Extended variable) const;
  std::optional<CurvePoint> centre_of_curvature(Extended variable, CurvePoint point) const;

  CurveKind kind_;
  RealFunction x_, y_;
  CurveDerivatives derivatives_;
};

// The values of t that are drawn. They follow the picture as it is moved and magnified.
struct ParameterInterval {
  Range typed;
  Range drawn;
  // The largest distance, in x or in y, between neighbours of the first scan.
  Extended largest_step = 0;
};

struct FirstView {
  PlotRanges window;
  ParameterInterval interval;
};
FirstView first_view(const RealFunctionState& state, Range typed);

// The step of t from one sample to the next. An interval that is much too long for the window is
// halved first.
Extended fit_parameter_step(ParameterInterval& interval, const PlotRanges& window);

// After a navigation key has turned `old_window` into `window`.
void adjust_parameter_interval(ParameterInterval& interval, const GraphCurve& curve, char key,
                               const PlotRanges& old_window, const PlotRanges& window);

// Lengthens the interval at both ends while the curve stays inside the window.
void extend_parameter_interval(ParameterInterval& interval, const GraphCurve& curve,
                               const PlotRanges& window);

}  // namespace orvalto::real
