// What the graph of a rational function shows.
#pragma once

#include <string_view>

#include "chapters/onevar/rational/function.h"
#include "kit/plot/plot_window.h"
#include "platform/colour.h"

namespace orvalto::rational {

inline constexpr Colour INTEGRAL_COLOUR = Colour::LightMagenta;

// Wide enough for the poles, or for the roots of a numerator alone.
PlotRanges first_window(const RationalFunction& function);

// One picture in the frame that stands on the screen. It begins with the title and the axes.
class GraphPicture {
 public:
  explicit GraphPicture(std::string_view title);

  // In the next colour, with the present p and q in the legend. A null function, for values of p
  // and q that give none, gets only its legend.
  void add_function(const RationalFunction* function);
  void add_integral(const RationalFunction& function);

 private:
  Colour colour_ = Colour::Blue;
  int legend_row_ = 7;
};

}  // namespace orvalto::rational
