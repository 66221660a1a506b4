#include "chapters/onevar/real/values.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chapters/onevar/real/exponential.h"
#include "engine/formula/decimal.h"
#include "engine/formula/functions.h"

namespace orvalto::real {
namespace {

// One-sided limits that differ by more than this, or by more than this share of their size, are
// two, whatever the function does between them.
constexpr Extended X_AGREEMENT = 0.01L;
constexpr Extended Y_AGREEMENT = 0.02L;
// Limits that differ by less than this share of their size differ only in their rounding.
constexpr Extended ROUNDING_AGREEMENT = 1e-9L;

// From here on the point has a logarithm that is safe to work with.
constexpr Extended LEAST_SUBSTITUTED_POINT = 0.1L;

CoordinateValue limits_at(const RealFunction& f, Real6 point) {
  return {true, one_sided_limit(f, point, Side::Left), one_sided_limit(f, point, Side::Right)};
}

CoordinateValue coordinate_at_infinity(const RealFunction& f, Side end) {
  // Where the substituted function reaches no limit, f itself is asked; but where the samples of
  // f end nearer than those of f(e^v), as those of x^0.1/(ln(x))^12 do before its turn, they cannot
  // know better.
  // Towards minus infinity, f(-e^v) runs towards plus infinity.
  const auto faster = substitute_exponential(f, Passes::UntilNoLogarithm, end);
  Extended substituted_reach = 0;
  if (faster) {
    if (const Value limit = limit_at_infinity(*faster, Side::Right, substituted_reach)) {
      return {true, limit, limit};
    }
  }
  Extended reach = 0;
  Value limit = limit_at_infinity(f, end, reach);
  if (faster && std::log(std::max<Extended>(reach, 1)) < substituted_reach) limit.reset();
  return {true, limit, limit};
}

CoordinateValue compute_limit(const RealFunction& f, Extended point, PointReading reading) {
  if (std::isinf(point)) return coordinate_at_infinity(f, point > 0 ? Side::Right : Side::Left);
  if (const Value value = value_at_point(f, point, reading)) {
    const Value shown = held_digits(*value, value_error(f, point, reading));
    return {false, shown, shown};
  }
  return limits_at(f, point);
}

// With the logarithms cancelled, fewer digits are lost near the point.
void sharpen_limits(CoordinateValue& y, const RealFunction& f, Extended point) {
  if (!y.is_limit || !y.right || std::isinf(point) || point <= LEAST_SUBSTITUTED_POINT) return;
  const auto substituted = substitute_exponential(f, Passes::One);
  if (!substituted) return;
  const CoordinateValue sharper = limits_at(*substituted, std::log(point));
  if (sharper.left) y.left = sharper.left;
  if (sharper.right) y.right = sharper.right;
}

// Below the tolerance the one-sided estimates may still differ by the way they were approached,
// as (exp(x)-1-x)/x^2 at 0 gives 0.4997 and 0.5003; a jump as small as that of 0.01*abs(x)/x
// is no such difference. The function itself tells which it is.
bool sides_agree(const CoordinateValue& value, const RealFunction& f, Extended point,
                 Extended tolerance) {
  if (!value.left || !value.right) return false;
  const Extended gap = std::abs(*value.left - *value.right);
  const Extended size =
      std::max<Extended>(1, std::max(std::abs(*value.left), std::abs(*value.right)));
  if (gap <= ROUNDING_AGREEMENT * size) return true;
  return gap <= tolerance * size && closes_gap(f, point, *value.left, *value.right);
}

// Large one-sided limits keep only the digits that hold; where two of them differ in those, their
// mean keeps only what the difference leaves.
Value mean_limit(Extended left, Extended right) {
  constexpr Extended LEAST_UNROUNDED = 200000;
  const Extended mean = (left + right) / 2;
  const Extended gap = std::abs(left - right);
  if (std::abs(mean) < LEAST_UNROUNDED || gap <= ROUNDING_AGREEMENT * std::abs(mean)) return mean;
  return held_digits(mean, gap);
}

// Roots and logarithms approach their limits slowly, so these get one decimal less.
Real6 round_limit_value(const RealFunctionState& state, Extended value) {
  const std::string both = state.y_compiled + state.x().compiled;
  const bool slow = contains(both, FunctionCode::Sqrt) || contains(both, FunctionCode::Ln);
  return round_result(value, slow ? 100 : 1000);
}

void round_limits(const RealFunctionState& state, CoordinateValue& value) {
  if (!value.is_limit) return;
  if (value.left) value.left = round_limit_value(state, *value.left);
  if (value.right) value.right = round_limit_value(state, *value.right);
}

}  // namespace

std::optional<TypedPoint> infinite_point(std::string_view text) {
  if (trimmed(text) == "00") return TypedPoint{"∞"_cp, INFINITE_POINT};
  if (trimmed(text) == "-00") return TypedPoint{"-∞"_cp, -INFINITE_POINT};
  return std::nullopt;
}

bool is_rounded(std::string_view text, Real6 stored) {
  std::string number(trimmed(text));
  std::ranges::transform(number, number.begin(), upper_case_letter);
  const bool negative = number.starts_with('-');
  const char* next = number.c_str() + (negative ? 1 : 0);
  Extended value = 0;
  bool exact = false;
  if (!read_exact_decimal(next, value, exact) || *next != '\0' || !exact) return true;
  return Extended(stored) != (negative ? -value : value);
}

PointValues values_at(const RealFunctionState& state, Extended point, PointReading reading) {
  PointValues values;
  values.y = compute_limit(state.y(), point, reading);
  if (state.is_parametric) {
    values.x = compute_limit(state.x(), point, reading);
  } else {
    values.x = {false, point, point};
    sharpen_limits(values.y, state.y(), point);
  }

  values.sides_agree = std::isinf(point) || (sides_agree(values.x, state.x(), point, X_AGREEMENT) &&
                                             sides_agree(values.y, state.y(), point, Y_AGREEMENT));
  if (values.sides_agree && values.y.left && values.y.right) {
    values.y.left = mean_limit(*values.y.left, *values.y.right);
  }
  round_limits(state, values.x);
  round_limits(state, values.y);
  return values;
}

}  // namespace orvalto::real
