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

// Up to this angle, the quarter turns are taken off with pi/2 in three pieces. The first two hold
// 32 bits each, so that their multiples are exact; this is much quicker than the general reduction
// of the library, which it leaves to the larger angles.
constexpr Extended QUICK_REDUCTION_LIMIT = 1e9L;
constexpr Extended HALF_PI_HIGH = 0xC90FDAA2P-31L;
constexpr Extended HALF_PI_MIDDLE = 0x85A308D3P-65L;
constexpr Extended HALF_PI_LOW = 0x98CC51701B839A25P-132L;

// sin(x) when `quarters` is 0, cos(x) when it is 1.
Extended sine_of_turned(Extended x, int quarters) {
  if (std::fabs(x) > QUICK_REDUCTION_LIMIT) return quarters == 0 ? std::sin(x) : std::cos(x);
  const Extended turns = std::rint(x * (2 / PI));
  const Extended rest = ((x - turns * HALF_PI_HIGH) - turns * HALF_PI_MIDDLE) - turns * HALF_PI_LOW;
  switch ((static_cast<long long>(turns) + quarters) & 3) {
    case 0: return std::sin(rest);
    case 1: return std::cos(rest);
    case 2: return -std::sin(rest);
    default: return -std::cos(rest);
  }
}

Extended sine(Extended x) {
  return sine_of_turned(x, 0);
}

Extended cosine(Extended x) {
  return sine_of_turned(x, 1);
}

Result guarded_tan(Extended x) {
  if (std::fabs(x) > ANGLE_LIMIT) return std::nullopt;
  const Extended cos_x = cosine(x);
  if (std::fabs(cos_x) <= TRIGONOMETRIC_ZERO) return std::nullopt;
  return sine(x) / cos_x;
}

Result guarded_cot(Extended x) {
  if (std::fabs(x) >= ANGLE_LIMIT) return std::nullopt;
  const Extended sin_x = sine(x);
  if (std::fabs(sin_x) <= TRIGONOMETRIC_ZERO) return std::nullopt;
  const Extended cotangent = cosine(x) / sin_x;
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
    case FunctionCode::Sin: return magnitude < ANGLE_LIMIT ? Result(sine(x)) : std::nullopt;
    case FunctionCode::Cos: return magnitude < ANGLE_LIMIT ? Result(cosine(x)) : std::nullopt;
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
