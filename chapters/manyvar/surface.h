// The surface z = f(x, y) as curves of constant x. Both x and y run over the x range of PlotWindow.
#pragma once

#include <optional>
#include <string_view>

#include "chapters/manyvar/function.h"
#include "kit/plot/curve_pen.h"

namespace orvalto::manyvar {

inline constexpr int SURFACE_CURVES = 97;

// In degrees.
struct Rotation {
  int to_front = 0;
  int to_left = 0;

  bool any() const { return to_front != 0 || to_left != 0; }
  // Carries out one of the keys "1" to "5"; false for any other.
  bool turn(char key);
};

// Sets PlotWindow for the first picture.
void set_first_surface_view(std::string_view compiled);

// One picture; the formula must outlive it.
class SurfacePicture {
 public:
  SurfacePicture(std::string_view compiled, Rotation rotation);

  // The curves are numbered from 0 at the back, and must be drawn in that order.
  void draw_curve(int number);

 private:
  ScreenPoint project_surface_point(Extended x, Extended y, Extended z) const;

  std::string_view compiled_;
  Extended cos_front_;
  Extended sin_front_;
  Extended cos_left_;
  Extended sin_left_;
  // Where the curve before began and ended.
  std::optional<ScreenPoint> left_edge_;
  std::optional<ScreenPoint> right_edge_;
};

}  // namespace orvalto::manyvar
