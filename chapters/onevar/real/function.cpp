/*
 * Turns the typed texts of y and x into compiled formulas and symbolic derivatives, and evaluates
 * these along the curve. The expected order is compile_y, which also settles whether the function
 * is a curve, compile_x for a curve, detect_parameters, the values of p and q, and
 * complete_function at the end. The state carries everything from one step to the next, and a
 * failed compilation comes back as false with its message in FormulaErrorText. CurveDerivatives
 * works on the compiled derivatives in the state, so it is to be built after they are in place.
 */
#include "chapters/onevar/real/function.h"

#include <cmath>

#include "chapters/onevar/real/conditions.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

constexpr std::string_view Y1 = "Y1";
constexpr Extended LEAST_DX_FOR_SLOPE = 1e-20L;

std::string allowed_letters(const RealFunctionState& state) {
  return concat(state.compiled_letter(), "PQ");
}

// compile_formula gives a true value on failure, hence the negation. When y1 makes the text too
// long, expanded and compiled keep their old contents.
bool expand_and_compile(std::string_view text, std::string_view y1_text, std::string_view letters,
                        std::string& expanded, CompiledFormula& compiled) {
  const auto substituted = substitute_auxiliary_function(text, y1_text);
  if (!substituted) {
    FormulaErrorText = "Funktion wird zu lang!";
    return false;
  }
  expanded = *substituted;
  return !compile_formula(letters, expanded, compiled);
}

bool compile_y_for(RealFunctionState& state, std::string_view letters) {
  return expand_and_compile(state.y_text, state.y1_text, letters, state.y_expanded,
                            state.y_compiled);
}

Derivative derive(char letter, std::string_view compiled) {
  Derivative derivative;
  derivative.text = differentiate_formula(letter, compiled, derivative.compiled);
  return derivative;
}

// The parameter flags must already be those of this function, so detect_parameters has to run
// before. A derivative that is not wanted is overwritten with an empty one, which also clears what
// the previous function left there.
void build_symbolic_derivatives(RealFunctionState& state) {
  const char letter = state.compiled_letter();
  const bool curve = state.is_parametric;
  const auto derive_if = [](bool wanted, char by, std::string_view compiled) {
    return wanted ? derive(by, compiled) : Derivative();
  };
  state.dy = derive(letter, state.y_compiled);
  state.dx = derive_if(curve, letter, state.x_compiled);
  state.dy_dp = derive_if(ParameterPUsed, 'P', state.y_compiled);
  state.dy_dq = derive_if(ParameterQUsed, 'Q', state.y_compiled);
  state.dx_dp = derive_if(curve && ParameterPUsed, 'P', state.x_compiled);
  state.dx_dq = derive_if(curve && ParameterQUsed, 'Q', state.x_compiled);

  const bool go_on = state.has_first_derivatives();
  state.ddy = derive_if(go_on, letter, state.dy.compiled);
  state.ddx = derive_if(go_on && curve, letter, state.dx.compiled);
  state.has_second_derivatives = state.ddy.exists() && (!curve || state.ddx.exists());
}

// The readable derivatives stay those of the whole text. False when it holds no condition.
bool specialise(const RealFunctionState& state, std::string_view expanded,
                CompiledFormula& compiled, Derivative& first, Derivative& second) {
  // Starts from the whole expanded text each time, because compiled may hold just the piece chosen
  // for earlier values of p and q.
  const auto piece = resolve_conditions(expanded, parameter_values());
  if (!piece) return false;
  const std::string letters = allowed_letters(state);
  // A piece that does not compile gives way to the whole text.
  if (compile_formula(letters, *piece, compiled)) compile_formula(letters, expanded, compiled);
  first.compiled = derive(state.compiled_letter(), compiled).compiled;
  if (second.exists()) second.compiled = derive(state.compiled_letter(), first.compiled).compiled;
  return true;
}

}  // namespace

bool mentions_y1(std::string_view text) {
  return contains(upper_case(text), Y1);
}

std::optional<std::string> substitute_auxiliary_function(std::string_view text,
                                                         std::string_view y1_text) {
  // The search runs in capitals but the pieces are cut from the text as typed, so both must have
  // equal length. With y1 = x+1, "2*y1" becomes "2*(x+1)", while "sin(y1)" becomes "sin(x+1)"
  // without doubled brackets. A y1 inside y1_text is not replaced again.
  const std::string capitals = upper_case(text);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = capitals.find(Y1, from)) != std::string::npos;) {
    result += text.substr(from, at - from);
    from = at + Y1.size();
    const bool enclosed = result.ends_with('(') && text.substr(from).starts_with(')');
    result += enclosed ? std::string(y1_text) : concat('(', y1_text, ')');
  }
  result += text.substr(from);
  if (result.size() > MAX_TEXT_LENGTH) return std::nullopt;
  return result;
}

bool compile_y(RealFunctionState& state) {
  // The first pass admits both variables, just to see whether t occurs. The second admits the one
  // letter that belongs to the function, so a text mixing t and x is refused there.
  if (!compile_y_for(state, "TXPQ")) return false;
  state.is_parametric = contains(state.y_compiled, 'T');
  return compile_y_for(state, allowed_letters(state));
}

bool compile_x(RealFunctionState& state) {
  return expand_and_compile(state.x_text, state.y1_text, allowed_letters(state), state.x_expanded,
                            state.x_compiled);
}

// y1 must compile by itself before it is inserted: "x)+(1" would pass unnoticed inside the
// brackets of "2*(x)+(1)".
bool compile_with_new_y1(RealFunctionState& state) {
  CompiledFormula y1_compiled;
  return !compile_formula(allowed_letters(state), state.y1_text, y1_compiled) &&
         compile_y_for(state, allowed_letters(state)) && (!state.is_parametric || compile_x(state));
}

void detect_parameters(const RealFunctionState& state) {
  set_used_parameters(parameters_in_compiled(state.y_compiled) |
                      parameters_in_compiled(state.x().compiled));
}

void complete_function(RealFunctionState& state) {
  if (!state.is_parametric) state.x_text.clear();
  state.tables = {};
  state.drop_series();
  build_symbolic_derivatives(state);
  // Set on suspicion, to get past the early return of respecialise_function, which then corrects
  // it. Without p and q it stays false and the whole text stays compiled.
  state.conditions_present = ParametersUsed;
  respecialise_function(state);
  state.function_invalid = false;
}

void respecialise_function(RealFunctionState& state) {
  if (!state.conditions_present) return;
  // Two separate statements, so that x is specialised even when y already held a condition.
  const bool in_y = specialise(state, state.y_expanded, state.y_compiled, state.dy, state.ddy);
  const bool in_x = state.is_parametric &&
                    specialise(state, state.x_expanded, state.x_compiled, state.dx, state.ddx);
  state.conditions_present = in_y || in_x;
}

CurveDerivatives::CurveDerivatives(const RealFunctionState& state)
    : dx_(state.function_of(state.is_parametric ? state.dx.compiled : "1,")),
      dy_(state.function_of(state.dy.compiled)),
      ddx_(state.function_of(state.is_parametric ? state.ddx.compiled : "0,")),
      ddy_(state.function_of(state.ddy.compiled)) {}

Value CurveDerivatives::slope(Extended at) const {
  const Value dx = dx_(at);
  const Value dy = dy_(at);
  // A nearly vertical tangent has no slope; this also keeps the division away from zero.
  if (!dx || !dy || std::abs(*dx) < LEAST_DX_FOR_SLOPE) return std::nullopt;
  return *dy / *dx;
}

Value CurveDerivatives::second_derivative_value(Extended at, Extended least_dx) const {
  const auto here = motion(at);
  if (!here || std::abs(here->dx) < least_dx) return std::nullopt;
  // For x = t^2, y = t^3 at t = 1 the turning is 2*6 - 3*2 = 6, and 6/2^3 = 0.75. With y(x) it is
  // simply y''.
  return here->turning / (here->dx * here->dx * here->dx);
}

std::optional<CurveDerivatives::Motion> CurveDerivatives::motion(Extended at) const {
  const Value dx = dx_(at);
  const Value dy = dy_(at);
  const Value ddx = ddx_(at);
  const Value ddy = ddy_(at);
  if (!dx || !dy || !ddx || !ddy) return std::nullopt;
  return Motion{*dx, *dy, *dx * *ddy - *dy * *ddx};
}

}  // namespace orvalto::real
