/*
 * Calculates the curves through the points for the present mode and reads single values from them.
 * Calculating follows accept_changed_points, which leaves the points sorted and no results behind.
 */
#include "chapters/interp/state.h"

namespace orvalto::interp {

std::optional<Extended> InterpolationResults::value(Curve curve, Extended x) const {
  std::optional<Extended> y;
  if (curve == Curve::Spline && spline) y = spline_value(*spline, x);
  if (curve == Curve::Lagrange && lagrange) y = lagrange_value(*lagrange, x);
  if (curve == Curve::Trigonometric && trigonometric) y = trig_value(*trigonometric, x);
  return y && fits_real6(*y) ? y : std::nullopt;
}

void accept_changed_points(InterpolationState& state) {
  sort_interpolation_points(state.points);
  state.results.reset();
}

void calculate_interpolation(InterpolationState& state) {
  // Built apart from the state, so a fit leaves no Lagrange or trigonometric curve of an earlier
  // calculation standing.
  InterpolationResults results;
  if (state.mode == Mode::Fitting) {
    results.spline = fit_smoothing_spline(state.points);
  } else {
    results.spline = natural_spline(state.points);
    results.lagrange = lagrange_interpolation(state.points);
    results.trigonometric = trig_interpolation(state.points);
  }
  state.results = std::move(results);
}

}  // namespace orvalto::interp
