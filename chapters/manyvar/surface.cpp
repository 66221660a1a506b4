#include "chapters/manyvar/surface.h"

#include <algorithm>
#include <cmath>

#include "chapters/manyvar/space_view.h"
#include "platform/graphics.h"

namespace orvalto::manyvar {
namespace {

constexpr int TURN_DEGREES = 15;
constexpr int FULL_TURN = 360;
constexpr Extended RADIANS_PER_DEGREE = PI / 180;

constexpr Range FIRST_SQUARE{-2, 2};

// The grid on which the first z range is found.
struct ScanLine {
  Extended first;
  Extended step;
  int count;
};
constexpr ScanLine SCAN_X{-2, 0.4L, 12};
constexpr ScanLine SCAN_Y{-1.6L, 0.16L, 21};

constexpr int FIRST_MIDDLE_CURVE = 33;
constexpr int FIRST_FRONT_CURVE = 63;

// On a steep part the pen asks for a sample in every row, which a thick line does not need.
constexpr int ROWS_PER_SAMPLE = 2;

// Ends of neighbouring curves that are farther apart, in pixels, lie on both sides of a break.
constexpr Extended LONGEST_EDGE_STEP = 80;

Extended scan_value(const ScanLine& line, int index) {
  // A pole at 0 is to be hit, not missed by a rounding error.
  const Extended value = line.first + index * line.step;
  return std::abs(value) < line.step / 2 ? 0 : value;
}

Colour curve_colour(int number) {
  if (number < FIRST_MIDDLE_CURVE) return Colour::Green;
  return number < FIRST_FRONT_CURVE ? Colour::Magenta : Colour::Red;
}

void continue_edge(std::optional<ScreenPoint>& edge, const std::optional<ScreenPoint>& end) {
  if (edge && end &&
      std::abs(end->column - edge->column) + std::abs(end->row - edge->row) < LONGEST_EDGE_STEP) {
    draw_segment({*edge, *end});
  }
  edge = end;
}

}  // namespace

bool Rotation::turn(char key) {
  switch (key) {
    case '1': to_front += TURN_DEGREES; break;
    case '2': to_front -= TURN_DEGREES; break;
    case '3': to_left += TURN_DEGREES; break;
    case '4': to_left -= TURN_DEGREES; break;
    case '5': *this = {}; break;
    default: return false;
  }
  to_front %= FULL_TURN;
  to_left %= FULL_TURN;
  return true;
}

void set_first_surface_view(std::string_view compiled) {
  Range values;
  for (int i = 0; i < SCAN_X.count; ++i) {
    FormulaVariables['X'] = scan_value(SCAN_X, i);
    for (int j = 0; j < SCAN_Y.count; ++j) {
      if (const Value z = value_at(compiled, 'Y', scan_value(SCAN_Y, j))) values.include(*z);
    }
  }
  PlotWindow.set_x(FIRST_SQUARE);
  set_z_range(values);
}

SurfacePicture::SurfacePicture(std::string_view compiled, Rotation rotation)
    : compiled_(compiled),
      cos_front_(std::cos(rotation.to_front * RADIANS_PER_DEGREE)),
      sin_front_(std::sin(rotation.to_front * RADIANS_PER_DEGREE)),
      cos_left_(std::cos(rotation.to_left * RADIANS_PER_DEGREE)),
      sin_left_(std::sin(rotation.to_left * RADIANS_PER_DEGREE)) {}

// A turn about the z axis, then one that tips the depth towards z.
ScreenPoint SurfacePicture::project_surface_point(Extended x, Extended y, Extended z) const {
  const Extended depth = cos_left_ * x - sin_left_ * y;
  return project(cos_front_ * depth + sin_front_ * z, sin_left_ * x + cos_left_ * y,
                 cos_front_ * z - sin_front_ * depth);
}

void SurfacePicture::draw_curve(int number) {
  const Extended x = PlotWindow.x().min + PlotWindow.width() * number / (SURFACE_CURVES - 1);
  FormulaVariables['X'] = x;
  set_draw_colour(curve_colour(number));
  set_line_style(LineStyle::Thick);

  CurvePen pen = space_pen();
  std::optional<ScreenPoint> left_end;
  std::optional<ScreenPoint> right_end;
  for (Extended column = FRAME_LEFT - 1; column < FRAME_RIGHT;) {
    const bool first_segment = column == FRAME_LEFT;
    const Extended step = std::min<Extended>(ROWS_PER_SAMPLE * pen.next_step(), 1);
    column = std::min<Extended>(column + step, FRAME_RIGHT);
    const Extended y = PlotWindow.x_at(column);
    const Value z = value_at(compiled_, 'Y', y);
    if (!z) {
      pen.lift();
    } else if (const auto line = pen.advance(*z, project_surface_point(x, y, *z))) {
      draw_segment(*line);
      if (first_segment) left_end = line->from;
      if (column == FRAME_RIGHT) right_end = line->to;
    }
  }
  continue_edge(left_edge_, left_end);
  continue_edge(right_edge_, right_end);
}

}  // namespace orvalto::manyvar
