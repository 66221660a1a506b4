// The chapter's points, and what has been calculated from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "chapters/interp/lagrange.h"
#include "chapters/interp/spline.h"
#include "chapters/interp/trigonometric.h"

namespace orvalto::interp {

// What stands in place of a formula or a value that cannot be had.
inline constexpr std::string_view CALCULATION_IMPOSSIBLE = "Calculation impossible!";

enum class Mode : std::uint8_t { Undecided, Interpolation, Fitting };

enum class Curve : std::uint8_t { Spline, Lagrange, Trigonometric };

// A curve is missing when it could not be calculated; a fit has the spline only.
struct InterpolationResults {
  std::optional<CubicSpline> spline;
  std::optional<LagrangePolynomial> lagrange;
  std::optional<TrigFormula> trigonometric;

  // Nothing when the curve has no value there that a Real6 holds.
  std::optional<Extended> value(Curve curve, Extended x) const;
};

struct InterpolationState {
  std::vector<DataPoint> points;
  Mode mode = Mode::Undecided;
  // Where the highlight of the mode dialog starts.
  Mode mode_choice = Mode::Interpolation;
  // Dropped with every change of the points.
  std::optional<InterpolationResults> results;

  bool has_enough_points() const { return points.size() >= MIN_INTERPOLATION_POINTS; }
};

// Sorts the points and drops the results: to be called after any change of the data.
void accept_changed_points(InterpolationState& state);

// The results for the present mode. There must be enough points.
void calculate_interpolation(InterpolationState& state);

}  // namespace orvalto::interp
