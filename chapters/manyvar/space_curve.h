// The geometry of a curve (x(t), y(t), z(t)) with the parameters p and q.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "chapters/manyvar/files.h"
#include "chapters/manyvar/function.h"
#include "chapters/manyvar/planes.h"
#include "engine/numeric/simpson.h"

namespace orvalto::manyvar {

inline constexpr std::string_view CURVE_LETTERS = "pqt";
inline constexpr std::size_t MAX_CURVE_ORDER = 3;

// The three coordinates of the curve, or of one of its derivatives.
struct CurveFormulas {
  CurveTexts texts;
  std::array<CompiledFormula, 3> compiled;

  std::optional<Vector> operator()(Extended t) const;
};

struct SpaceCurve {
  CurveFormulas position;
  // From the first order on, as far as they could be formed.
  std::vector<CurveFormulas> derivatives;
};

// False when it did not get to the third order.
bool build_curve_derivatives(SpaceCurve& curve);

// What can be said of one point with the derivatives that there are.
struct CurvePoint {
  Vector position;
  // r' is 0 there; nothing below is set then.
  bool singular = false;
  Vector tangent;
  Value curvature;
  // These two are empty, and there is no torsion, where the curve does not bend.
  Vector normal;
  Vector binormal;
  Value torsion;

  Plane osculating_plane() const { return {binormal, dot(binormal, position)}; }
};

// Nothing where one of its formulas has no value.
std::optional<CurvePoint> curve_point_state(const SpaceCurve& curve, Extended t);

// "x=1  y=0  z=2"
std::string position_text(const Vector& position);

// The curve must have its first derivatives. Every estimate is handed to `show_estimate`; ESC
// breaks off.
SimpsonResult curve_arc_length(const SpaceCurve& curve, Extended a, Extended b,
                               const std::function<void(Extended)>& show_estimate = {});

}  // namespace orvalto::manyvar
