/*
 * Differentiates a curve's coordinate formulas symbolically, up to the third order, and evaluates
 * them at single values of t to get the tangent, normal, binormal, curvature, torsion and arc
 * length. build_curve_derivatives has to run first: curve_point_state makes do with the orders it
 * finds, while curve_arc_length needs the first. Each evaluation writes t into the shared
 * FormulaVariables and leaves the other variables alone, so p and q must be set beforehand.
 */
#include "chapters/manyvar/space_curve.h"

#include <utility>

#include "engine/symbolic/derivative.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended LEAST_SPEED = 1e-7L;
// Of the square of r' x r''.
constexpr Extended LEAST_BEND = 1e-7L;
constexpr Extended SPEED_LIMIT = 1e18L;
constexpr SimpsonLimits ARC_LENGTH_LIMITS{
    .tolerance = 1e-4L, .max_intervals = 1'050'000, .divergent_change = 160};

Vector cross(const Vector& a, const Vector& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector unit(Vector vector) {
  const Extended length = length_of(vector);
  for (Extended& component : vector) component /= length;
  return vector;
}

// From r', and from r'' and r''' when they are there.
void add_trihedral(CurvePoint& point, const std::vector<Vector>& derivatives) {
  const Extended speed = length_of(derivatives[0]);
  point.singular = speed < LEAST_SPEED;
  if (point.singular) return;
  point.tangent = unit(derivatives[0]);
  if (derivatives.size() == 1) return;

  const Vector bend = cross(derivatives[0], derivatives[1]);
  // Set before the test for bending, so a straight stretch still gets its curvature, about 0. For
  // the helix (cos t, sin t, t) at t = 0, r' = (0,1,1) and r'' = (-1,0,0) give bend = (0,-1,1) and
  // a curvature of sqrt(2) / (2*sqrt(2)) = 1/2.
  point.curvature = length_of(bend) / (speed * speed * speed);
  if (dot(bend, bend) < LEAST_BEND) return;
  point.binormal = unit(bend);
  // Two perpendicular unit vectors, so the product has length 1 without scaling.
  point.normal = cross(point.binormal, point.tangent);
  if (derivatives.size() == MAX_CURVE_ORDER) {
    // With all orders present, back() is r'''. For the same helix it is (0,-1,0), and the torsion
    // is 1/2.
    point.torsion = dot(bend, derivatives.back()) / dot(bend, bend);
  }
}

}  // namespace

std::optional<Vector> CurveFormulas::operator()(Extended t) const {
  FormulaVariables['T'] = t;
  return values_of(compiled);
}

bool build_curve_derivatives(SpaceCurve& curve) {
  curve.derivatives.clear();
  for (CurveFormulas formulas = curve.position; curve.derivatives.size() < MAX_CURVE_ORDER;) {
    for (std::size_t k = 0; k < formulas.compiled.size(); ++k) {
      // Each pass differentiates the result of the pass before. The work is done on a copy: an
      // order that fails halfway is dropped, and the complete ones before it stay in the curve.
      formulas.texts[k] = differentiate_formula('T', formulas.compiled[k], formulas.compiled[k]);
      if (DerivativeErrorFlag) return false;
    }
    curve.derivatives.push_back(formulas);
  }
  return true;
}

std::optional<CurvePoint> curve_point_state(const SpaceCurve& curve, Extended t) {
  std::optional<Vector> position = curve.position(t);
  if (!position) return std::nullopt;
  std::vector<Vector> derivatives;
  for (const CurveFormulas& formulas : curve.derivatives) {
    std::optional<Vector> derivative = formulas(t);
    if (!derivative) return std::nullopt;
    derivatives.push_back(std::move(*derivative));
  }
  CurvePoint point;
  point.position = std::move(*position);
  if (!derivatives.empty()) add_trihedral(point, derivatives);
  return point;
}

std::string position_text(const Vector& position) {
  return concat("x=", format_number(position[0]), "  y=", format_number(position[1]),
                "  z=", format_number(position[2]));
}

SimpsonResult curve_arc_length(const SpaceCurve& curve, Extended a, Extended b,
                               const std::function<void(Extended)>& show_estimate) {
  const Integrand speed = [&curve](Extended t) -> Value {
    const std::optional<Vector> velocity = curve.derivatives.front()(t);
    // A derivative may have values where the curve has none: 1/t for ln(t).
    if (!velocity || !curve.position(t)) return std::nullopt;
    const Extended length = length_of(*velocity);
    // A NaN fails this comparison too and so counts as no value.
    return length <= SPEED_LIMIT ? length : Value();
  };
  return simpson_with_doubling(speed, a, b, ARC_LENGTH_LIMITS, show_estimate);
}

}  // namespace orvalto::manyvar
