#include "engine/formula/functions.h"

#include <cmath>

#include "platform/text.h"

namespace orvalto {
namespace {

using Result = std::optional<Extended>;

// Beyond this an angle has no digits left below a full turn.
constexpr Extended ANGLE_LIMIT = 1e18L;
// A sine or cosine this small is taken for a zero of it.
constexpr Extended TRIGONOMETRIC_ZERO = 1e-11L;
constexpr Extended EXPONENT_LIMIT = 80;
constexpr Extended COTH_POLE = 1e-10L;

Result guarded_tan(Extended x) {
  if (std::fabs(x) > ANGLE_LIMIT) return std::nullopt;
  const Extended cosine = std::cos(x);
  if (std::fabs(cosine) <= TRIGONOMETRIC_ZERO) return std::nullopt;
  return std::sin(x) / cosine;
}

Result guarded_cot(Extended x) {
  if (std::fabs(x) >= ANGLE_LIMIT) return std::nullopt;
  const Extended sine = std::sin(x);
  if (std::fabs(sine) <= TRIGONOMETRIC_ZERO) return std::nullopt;
  const Extended cotangent = std::cos(x) / sine;
  return std::fabs(cotangent) < TRIGONOMETRIC_ZERO ? 0 : cotangent;
}

Result guarded_sinh(Extended x) {
  return std::fabs(x) < EXPONENT_LIMIT ? Result(std::sinh(x)) : std::nullopt;
}

Result guarded_cosh(Extended x) {
  return std::fabs(x) < EXPONENT_LIMIT ? Result(std::cosh(x)) : std::nullopt;
}

Extended guarded_tanh(Extended x) {
  return std::fabs(x) < EXPONENT_LIMIT ? std::tanh(x) : formula_sign(x);
}

Result guarded_coth(Extended x) {
  if (std::fabs(x) <= COTH_POLE || std::fabs(x) >= EXPONENT_LIMIT) return std::nullopt;
  return 1 / std::tanh(x);
}

Result guarded_exp(Extended x) {
  if (x >= EXPONENT_LIMIT) return std::nullopt;
  return x < -EXPONENT_LIMIT ? 0 : std::exp(x);
}

}  // namespace

const FormulaFunction* function_named_at(std::string_view text) {
  for (const FormulaFunction& function : FORMULA_FUNCTIONS) {
    const std::string_view start = text.substr(0, function.name.size());
    if (std::ranges::equal(start, function.name, {}, [](char c) { return lower_case_letter(c); })) {
      return &function;
    }
  }
  return nullptr;
}

std::optional<Extended> apply_function(char code, Extended x) {
  if (!std::isfinite(x)) return std::nullopt;
  const Extended magnitude = std::fabs(x);
  switch (code) {
    case FunctionCode::Sin: return magnitude < ANGLE_LIMIT ? Result(std::sin(x)) : std::nullopt;
    case FunctionCode::Cos: return magnitude < ANGLE_LIMIT ? Result(std::cos(x)) : std::nullopt;
    case FunctionCode::Tan: return guarded_tan(x);
    case FunctionCode::Cot: return guarded_cot(x);
    case FunctionCode::Arcsin: return magnitude < 1 ? Result(std::asin(x)) : std::nullopt;
    case FunctionCode::Arccos: return magnitude < 1 ? Result(std::acos(x)) : std::nullopt;
    case FunctionCode::Arctan: return std::atan(x);
    // Not pi/2 - atan(x), which loses the digits of a small result.
    case FunctionCode::Arccot: return std::atan2(Extended{1}, x);
    case FunctionCode::Sinh: return guarded_sinh(x);
    case FunctionCode::Cosh: return guarded_cosh(x);
    case FunctionCode::Tanh: return guarded_tanh(x);
    case FunctionCode::Coth: return guarded_coth(x);
    case FunctionCode::Exp: return guarded_exp(x);
    case FunctionCode::Ln: return x > 0 ? Result(std::log(x)) : std::nullopt;
    case FunctionCode::Sqrt: return x >= 0 ? Result(std::sqrt(x)) : std::nullopt;
    case FunctionCode::Abs: return magnitude;
    case FunctionCode::Sgn: return formula_sign(x);
    case FunctionCode::Ent: return std::floor(x);
    default: return std::nullopt;
  }
}

}  // namespace orvalto
