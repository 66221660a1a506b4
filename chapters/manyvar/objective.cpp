/*
 * Evaluates the regression models, their residuals and the objective at a given set of unknowns. A
 * typed formula and its derivatives read the unknowns and x from FormulaVariables, so a regression
 * loads the unknowns first and then goes through the data points one x at a time. The residuals
 * found this way feed the deviance, its gradient and the rounding test. A model value or residual
 * that cannot be computed or grows too large travels up as an empty optional, so that a search can
 * turn away from the point.
 */
#include "chapters/manyvar/objective.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

constexpr Extended EXPONENT_LIMIT = 80;
// Residuals and slopes stay below this, so that their squares are numbers too.
constexpr Extended TERM_LIMIT = 1e18L;
// Of the spread of the observed values.
constexpr Extended VISIBLE_SHARE = 0.01L;

struct BuiltInModel {
  std::string_view formula;
  std::string_view caption;
};
// Indexed by the number of the Model, so the rows must stand in the order of its built-in
// enumerators; at() throws for a number beyond them.
constexpr std::array<BuiltInModel, 3> BUILT_IN_MODELS{{
    {"U+V*EXP(W*x)", "y= U+V*EXP(W*x)     Mitscherlich function"},
    {"U*EXP(V*EXP(W*x))", "y= U*EXP(V*EXP(W*x))  Gompertz function"},
    {"U/(1+V*EXP(W*x))", "y= U/(1+V*EXP(W*x))   Logistic function"},
}};
constexpr std::string_view BUILT_IN_LETTERS = COEFFICIENT_LETTERS.substr(0, 3);

// factor * e^exponent
Value scaled_exponential(Extended factor, Extended exponent) {
  // The exponent is tested before the factor is looked at: at an exponent of 81 even a factor of 0
  // gives no value, while at -81 the product is 0 whatever the factor.
  if (exponent > EXPONENT_LIMIT) return std::nullopt;
  return exponent < -EXPONENT_LIMIT ? 0 : factor * std::exp(exponent);
}

// All three models share the part V*EXP(W*x). With U=10, V=4, W=1 and x=0 it is 4, so Mitscherlich
// gives 10+4=14, Gompertz 10*e^4, about 546, and Logistic 10/(1+4)=2.
Value built_in_value(Model model, const SearchPoint& coefficients, Extended x) {
  const Extended u = coefficients[0];
  const Value growth = scaled_exponential(coefficients[1], coefficients[2] * x);
  if (!growth) return std::nullopt;
  if (model == Model::Mitscherlich) return u + *growth;
  if (model == Model::Gompertz) return scaled_exponential(u, *growth);
  return *growth == -1 ? Value() : u / (1 + *growth);
}

// Term by term: the evaluator would refuse the large terms that cancel in a fit over years.
Value statement_value(const Statement& statement, const SearchPoint& coefficients, Extended x) {
  // Only x is loaded here: the coefficients enter as the factors of the dot product, one for each
  // term in order.
  FormulaVariables['X'] = x;
  const std::optional<Vector> terms = values_of(statement.terms);
  return terms ? dot(*terms, Vector(coefficients.begin(), coefficients.end())) : Value();
}

// A typed formula reads them from FormulaVariables.
void load_unknowns(const ManyVarState& state, const SearchPoint& unknowns) {
  if (state.model == Model::Own) set_variables(state.function.letters, unknowns);
}

// For a typed formula load_unknowns must have run with the same coefficients, as the last line
// passes on only x.
Value loaded_model_value(const ManyVarState& state, const SearchPoint& coefficients, Extended x) {
  if (state.has_built_in_model()) return built_in_value(state.model, coefficients, x);
  if (state.is_linear()) return statement_value(state.statement, coefficients, x);
  return value_at(state.function.compiled, 'X', x);
}

// False for a NaN too, since every comparison with one is false.
bool is_moderate(Extended term) {
  return std::abs(term) < TERM_LIMIT;
}

// The factor 2 of the derivative of a square is left out: residuals 3 and -1 with slopes 2 and 4
// give 3*2-1*4=2, where the full derivative is 4. The call of residuals also loads the
// coefficients that the slopes read below.
std::optional<Vector> deviance_gradient(const ManyVarState& state, const SearchPoint& coefficients,
                                        const PartialDerivatives& partials) {
  const std::optional<Vector> differences = residuals(state, coefficients);
  if (!differences) return std::nullopt;
  Vector gradient(coefficients.size());
  for (std::size_t i = 0; i < state.points.size(); ++i) {
    // The slopes are formulas in x as well, so X must be set for this point before they are
    // evaluated.
    FormulaVariables['X'] = state.points[i].x;
    const std::optional<Vector> slopes = values_of(partials.compiled);
    if (!slopes || !std::ranges::all_of(*slopes, is_moderate)) return std::nullopt;
    for (std::size_t k = 0; k < gradient.size(); ++k) {
      gradient[k] += (*differences)[i] * (*slopes)[k];
    }
  }
  return gradient;
}

}  // namespace

std::string_view model_caption(Model model) {
  return BUILT_IN_MODELS.at(static_cast<std::size_t>(model)).caption;
}

std::string_view unknown_letters(const ManyVarState& state) {
  return state.has_built_in_model() ? BUILT_IN_LETTERS : state.function.letters;
}

std::string_view current_formula(const ManyVarState& state) {
  if (!state.has_built_in_model()) return state.function.text;
  return BUILT_IN_MODELS.at(static_cast<std::size_t>(state.model)).formula;
}

std::string current_caption(const ManyVarState& state) {
  if (state.has_built_in_model()) return std::string(model_caption(state.model));
  if (state.is_linear()) return concat(state.statement.left_text, "= ", state.function.text);
  return concat(state.is_regression() ? "y= " : "F= ", state.function.text);
}

// The values are all equal exactly when no two neighbours differ, so one pass without sorting is
// enough. With no point or a single one there is no pair, and the answer is false.
bool are_usable(const DataPoints& points) {
  const auto varies = [&points](Real6 DataPoint::*coordinate) {
    return std::ranges::adjacent_find(points, std::not_equal_to<Extended>(), coordinate) !=
           points.end();
  };
  return varies(&DataPoint::x) && varies(&DataPoint::y);
}

// In a linear statement the fit, its deviance and its spread are thus measured on the scale of the
// left side, not on that of y.
Value observed_value(const ManyVarState& state, const DataPoint& point) {
  return state.is_linear() ? value_at(state.statement.left, 'Y', point.y) : Value(point.y);
}

// An observed value that cannot be computed counts as 0. Values 1, 2 and 6 have the mean 3 and
// give 4+1+9=14.
Extended sum_of_squares_about_mean(const ManyVarState& state) {
  Vector values;
  Extended sum = 0;
  for (const DataPoint& point : state.points) {
    sum += values.emplace_back(observed_value(state, point).value_or(0));
  }
  for (Extended& value : values) value -= sum / values.size();
  return dot(values, values);
}

Value regression_model_value(const ManyVarState& state, const SearchPoint& coefficients,
                             Extended x) {
  load_unknowns(state, coefficients);
  const Value value = loaded_model_value(state, coefficients, x);
  return value && fits_real6(*value) ? value : Value();
}

std::optional<Vector> residuals(const ManyVarState& state, const SearchPoint& unknowns) {
  load_unknowns(state, unknowns);
  // For equations the differences read the unknowns loaded just before, and no limit is set on
  // their size here.
  if (!state.is_regression()) return values_of(state.equation_differences);
  Vector differences;
  differences.reserve(state.points.size());
  for (const DataPoint& point : state.points) {
    const Value model = loaded_model_value(state, unknowns, point.x);
    const Value observed = observed_value(state, point);
    // One bad point discards the whole set, so that in a returned vector entry i belongs to point
    // i, as deviance_gradient relies on.
    if (!model || !observed || !is_moderate(*model - *observed)) return std::nullopt;
    differences.push_back(*model - *observed);
  }
  return differences;
}

// At 8 decimals a coefficient of 1.6E-12 becomes 0, and the test asks what that does to the curve
// at the data points.
bool rounding_spoils_fit(const ManyVarState& state, std::size_t k, int decimals) {
  const Extended scale = std::pow(10.0L, decimals);
  SearchPoint rounded = state.unknowns;
  rounded[k] = std::round(rounded[k] * scale) / scale;
  const std::optional<Vector> exact = residuals(state, state.unknowns);
  std::optional<Vector> shift = residuals(state, rounded);
  // Without exact residuals there is nothing to compare, so the answer is false; if only the
  // rounded coefficient leaves the model without a value, the rounding does spoil the fit.
  if (!exact || !shift) return exact.has_value();
  // The observed values cancel in this subtraction, which leaves the shift of the model at each
  // point.
  std::ranges::transform(*shift, *exact, shift->begin(), std::minus());
  return length_of(*shift) > VISIBLE_SHARE * std::sqrt(sum_of_squares_about_mean(state));
}

Value objective_value(const ManyVarState& state, const SearchPoint& unknowns) {
  if (!state.is_regression()) return state.function(unknowns);
  const std::optional<Vector> differences = residuals(state, unknowns);
  if (!differences) return std::nullopt;
  if (state.measure == Measure::Deviance) return dot(*differences, *differences);
  Extended sum = 0;
  for (const Extended difference : *differences) sum += std::abs(difference);
  return sum;
}

// With a bound of 10 and residuals 3, 2 and 5 the deviance grows to 9 and then 13, which is
// returned without a look at the third point. A later point without a value may thus go unnoticed,
// but the result is not below the bound in either case. After such an early return the list of
// differences is incomplete.
Value objective_value_below(const ManyVarState& state, const SearchPoint& unknowns, Extended bound,
                            Vector* differences) {
  if (!state.is_regression()) return state.function(unknowns);
  load_unknowns(state, unknowns);
  if (differences) differences->clear();
  // The terms are never negative, so the sum only grows: the rest of the points cannot bring a
  // part that has reached the bound below it again.
  Extended sum = 0;
  for (const DataPoint& point : state.points) {
    const Value model = loaded_model_value(state, unknowns, point.x);
    const Value observed = observed_value(state, point);
    if (!model || !observed || !is_moderate(*model - *observed)) return std::nullopt;
    const Extended difference = *model - *observed;
    if (differences) differences->push_back(difference);
    sum += state.measure == Measure::Deviance ? difference * difference : std::abs(difference);
    if (sum >= bound) return sum;
  }
  return sum;
}

// The unknowns are loaded without asking for the model, because minimize_current_function builds
// partials for a typed formula only.
std::optional<Vector> objective_gradient(const ManyVarState& state, const SearchPoint& unknowns) {
  if (!state.partials) return std::nullopt;
  set_variables(state.function.letters, unknowns);
  std::optional<Vector> gradient = state.is_regression()
                                       ? deviance_gradient(state, unknowns, *state.partials)
                                       : values_of(state.partials->compiled);
  // Sums of moderate products may still be too large, so the finished gradient is tested once
  // more.
  if (gradient && !std::ranges::all_of(*gradient, is_moderate)) gradient.reset();
  return gradient;
}

}  // namespace orvalto::manyvar
