// The regression models, and the value that a search makes as small as it can.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/manyvar/state.h"

namespace orvalto::manyvar {

// "y= U+V*EXP(W*x)     Mitscherlich function"; for the built-in models only.
std::string_view model_caption(Model model);

// The letters of the unknowns, the formula in them, and the line that names it to the user.
std::string_view unknown_letters(const ManyVarState& state);
std::string_view current_formula(const ManyVarState& state);
std::string current_caption(const ManyVarState& state);

// At least two points, and neither all x nor all y are equal.
bool are_usable(const DataPoints& points);

// What the model is compared with at this point: y, or f(y) in a linear statement.
Value observed_value(const ManyVarState& state, const DataPoint& point);
Extended sum_of_squares_about_mean(const ManyVarState& state);

Value regression_model_value(const ManyVarState& state, const SearchPoint& coefficients,
                             Extended x);
// Model minus observed value for each point, or left minus right side for each equation.
std::optional<Vector> residuals(const ManyVarState& state, const SearchPoint& unknowns);

// Whether the fitted curve visibly moves when coefficient k is rounded to so many decimals.
bool rounding_spoils_fit(const ManyVarState& state, std::size_t k, int decimals);

// The deviance, the sum of absolute differences, or the value of the function.
Value objective_value(const ManyVarState& state, const SearchPoint& unknowns);
// The same, but where a regression's sum over the points reaches the bound, a part of it that is
// no smaller: for a comparison that only asks whether the value is below the bound. Where the sum
// stays below it, the residuals are left in `differences` when it is given.
Value objective_value_below(const ManyVarState& state, const SearchPoint& unknowns, Extended bound,
                            Vector* differences = nullptr);
// From the state's partial derivatives. Of a deviance it is half the gradient.
std::optional<Vector> objective_gradient(const ManyVarState& state, const SearchPoint& unknowns);

}  // namespace orvalto::manyvar
