// Drawing the graph of the function and the curves that can be laid over it.
#pragma once

#include "chapters/onevar/real/graph_geometry.h"
#include "kit/plot/plot_parameters.h"
#include "platform/colour.h"

namespace orvalto::real {

// One picture in PlotWindow, from the bare frame to its last overlay.
class GraphPicture {
 public:
  // Draws the titles and the axes into the frame that stands on the screen.
  GraphPicture(const RealFunctionState& state, ParameterInterval& interval);

  // For the present p and q, with its entry in the legend.
  void add_curve(CurveKind kind);

 private:
  void add_function();
  void add_overlay(CurveKind kind);
  void mark_series_origin(CurveKind kind) const;
  void trace(CurveKind kind) const;

  const RealFunctionState& state_;
  const ParameterInterval& interval_;
  Extended parameter_step_;
  Colour colour_ = Colour::Blue;
  int legend_row_ = 7;
};

}  // namespace orvalto::real
