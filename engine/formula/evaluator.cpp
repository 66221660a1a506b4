#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/formula/decimal.h"
#include "engine/formula/formula.h"
#include "engine/formula/functions.h"

namespace orvalto {
namespace {

// Deeper than any text of 255 characters can be nested.
constexpr int MAX_DEPTH = 128;

// A difference of two values beyond this is taken to have lost its meaning.
constexpr double CANCELLATION_LIMIT = 1e8;
// A value beyond this counts as infinite in 0 * ∞ and ∞ / ∞, and one below that as zero in 0 / 0.
constexpr double NEARLY_INFINITE = 1e9;
constexpr double NEARLY_ZERO = 0x1p-21;
// A smaller product or quotient is 0.
constexpr double UNDERFLOW_LIMIT = 0x1p-123;
constexpr double PARTIAL_POWER_LIMIT = 1e18;

constexpr std::array<double, 10> DIGITS{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// False for a NaN too.
bool in_number_domain(Extended x) {
  return std::fabs(x) < REAL6_LIMIT;
}

// Each operation changes x and says whether its guards have passed.

bool add(Extended& x, Extended y) {
  // A moderate term can neither cancel a large sum nor take one out of the number domain.
  const bool moderate = std::fabs(y) <= CANCELLATION_LIMIT;
  if (!moderate) [[unlikely]] {
    if (std::fabs(x) > CANCELLATION_LIMIT && x * y < 0) return false;
    if (!in_number_domain(x + y)) return false;
  }
  x += y;
  return true;
}

bool multiply(Extended& x, Extended y) {
  const Extended product = x * y;
  if (std::fabs(product) >= UNDERFLOW_LIMIT) {
    x = product;
    return in_number_domain(x);
  }
  if (x == 0 && std::fabs(y) > NEARLY_INFINITE) return false;
  if (y == 0 && std::fabs(x) > NEARLY_INFINITE) return false;
  x = 0;
  return true;
}

bool divide(Extended& x, Extended y) {
  if (std::fabs(y) > NEARLY_INFINITE && std::fabs(x) > NEARLY_INFINITE) return false;
  if (std::fabs(y) < NEARLY_ZERO && (y == 0 || std::fabs(x) < NEARLY_ZERO)) return false;
  x /= y;
  if (std::fabs(x) < UNDERFLOW_LIMIT) x = 0;
  return in_number_domain(x);
}

bool apply_integer_power(Extended& x, int exponent) {
  if (exponent <= 0) [[unlikely]] {
    if (exponent < 0 && x == 0) return false;
    x = exponent < 0 ? 1 / x : 1;
    exponent = -exponent;
    if (exponent <= 1) return std::isfinite(x);
  }
  if (exponent == 1) return true;
  Extended partial = x;
  for (; exponent > 2; --exponent) {
    if (std::fabs(partial) >= PARTIAL_POWER_LIMIT) return false;
    partial *= x;
  }
  x *= partial;
  return std::fabs(partial) < PARTIAL_POWER_LIMIT;
}

std::optional<bool> compare(Extended left, Extended right, char digit) {
  switch (digit) {
    case '1': return left < right;
    case '2': return left <= right;
    case '3': return left == right;
    case '4': return left > right;
    case '5': return left >= right;
    case '6': return left != right;
    default: return std::nullopt;
  }
}

// The plain arithmetic of every formula, with the guards above.
struct PlainArithmetic {
  using Number = Extended;

  static Number exact(Extended value) { return value; }
  static void negate(Number& x) { x = -x; }
  static bool add(Number& x, Number y) { return orvalto::add(x, y); }
  static bool multiply(Number& x, Number y) { return orvalto::multiply(x, y); }
  static bool divide(Number& x, Number y) { return orvalto::divide(x, y); }
  static bool power(Number& x, int exponent) { return apply_integer_power(x, exponent); }
  static std::optional<Number> function(char code, Number x) { return apply_function(code, x); }
  static std::optional<bool> compare(Number left, Number right, char digit) {
    return orvalto::compare(left, right, digit);
  }
  static bool decimal(const char*& next, Number& value) { return read_decimal(next, value); }
};

// ---- Far out, with a bound on the rounding error ----

// The rounding of one operation, relative to its result, and that of a library function.
constexpr Extended ROUNDING = 0x1p-64L;
constexpr Extended LIBRARY_ROUNDING = 0x1p-62L;
// Digits of a decimal behind the eighteenth count as zeros.
constexpr Extended DECIMAL_ROUNDING = 1e-17L;
// Intermediate values may go this far; exp and the hyperbolic functions up to the argument
// FAR_EXPONENT_LIMIT.
constexpr Extended FAR_LIMIT = 1e4000L;
// An angle known no better than this has lost its place on the circle.
constexpr Extended LARGEST_ANGLE_ERROR = 1e-3L;
// A value whose error bound is beyond this share of it (or of 1, for a small one) has lost the
// digits that a limit needs.
constexpr Extended SURVIVING_SHARE = 1e-9L;

struct BoundedArithmetic {
  using Number = BoundedValue;

  static bool fail(FarFailure why) {
    FarEvaluationFailure = why;
    return false;
  }
  static bool within(Extended value) {
    return std::fabs(value) < FAR_LIMIT || fail(FarFailure::FarOverflow);
  }

  static Number exact(Extended value) { return {value, 0}; }
  static void negate(Number& x) {
    x.value = -x.value;
    x.low = -x.low;
  }

  // value + low as the rounded sum and what its rounding leaves out, exactly.
  static void renormalise(Number& x, Extended value, Extended low) {
    const Extended total = value + low;
    const Extended back = total - value;
    x.low = std::isfinite(total) ? (value - (total - back)) + (low - back) : 0;
    x.value = total;
  }

  // The left-out part taken into the value, at the cost of what this rounding drops in turn.
  static void fold(Number& x) {
    if (x.low == 0) return;
    const Extended value = x.value;
    const Extended low = x.low;
    renormalise(x, value, low);
    x.error += std::fabs(x.low);
    x.low = 0;
  }

  static bool add(Number& x, Number y) {
    FarSumShares& sums = FarEvaluationSums;
    if (sums.count < WATCHED_SUMS) {
      const Extended a = std::fabs(x.value);
      const Extended b = std::fabs(y.value);
      sums.opposite[sums.count] = (x.value < 0) != (y.value < 0);
      sums.shares[sums.count] = a > 0 && b > 0 ? std::min(a, b) / std::max(a, b) : 0;
    }
    ++sums.count;
    const Extended sum = x.value + y.value;
    const Extended back = sum - x.value;
    const Extended left_out = (x.value - (sum - back)) + (y.value - back);
    const Extended low = left_out + x.low + y.low;
    x.error += y.error + 2 * ROUNDING * (std::fabs(left_out) + std::fabs(x.low) + std::fabs(y.low));
    renormalise(x, sum, low);
    return within(x.value);
  }

  // An exact product or quotient leaves nothing out: ent(x/2) at a power of 2 stays an integer.
  // Where it underflows, what it leaves out is no longer exact.
  static Extended underflow(Extended result, Extended left_out) {
    constexpr Extended SMALLEST = std::numeric_limits<Extended>::min();
    return std::fabs(result) < SMALLEST && left_out != 0 ? SMALLEST : 0;
  }

  static bool multiply(Number& x, Number y) {
    const Extended product = x.value * y.value;
    const Extended left_out = std::fma(x.value, y.value, -product);
    const Extended cross = x.value * y.low + y.value * x.low + x.low * y.low;
    const Extended x_size = std::fabs(x.value) + std::fabs(x.low);
    const Extended y_size = std::fabs(y.value) + std::fabs(y.low);
    x.error = x_size * y.error + y_size * x.error + x.error * y.error +
              2 * ROUNDING * (std::fabs(left_out) + std::fabs(cross)) +
              underflow(product, left_out);
    renormalise(x, product, left_out + cross);
    return within(x.value);
  }

  // Only by a divisor that its error bound keeps away from 0.
  static bool divide(Number& x, Number y) {
    const Extended margin = std::fabs(y.value) - std::fabs(y.low) - y.error;
    if (!(margin > 0)) {
      return fail(y.error == 0 && y.low == 0 ? FarFailure::Domain : FarFailure::Precision);
    }
    const Extended quotient = x.value / y.value;
    // x.value - quotient * y.value, exactly
    const Extended left_out = std::fma(-quotient, y.value, x.value);
    const Extended low = (left_out + x.low - quotient * y.low) / y.value;
    const Extended roundings =
        2 * ROUNDING * (std::fabs(left_out) + std::fabs(x.low) + std::fabs(quotient * y.low)) +
        std::fabs(low * y.low);
    x.error = (x.error + std::fabs(quotient + low) * y.error + roundings) / margin +
              underflow(quotient, left_out);
    renormalise(x, quotient, low);
    return within(x.value);
  }

  static bool power(Number& x, int exponent) {
    if (exponent < 0) {
      Number one = exact(1);
      if (!divide(one, x)) return false;
      x = one;
      exponent = -exponent;
    }
    // By squaring: x^1000 takes 15 products, not 1000, each with its bound.
    Number base = x;
    x = exact(1);
    for (; exponent > 0; exponent /= 2) {
      if (exponent % 2 == 1 && !multiply(x, base)) return false;
      if (exponent > 1 && !multiply(base, Number(base))) return false;
    }
    return true;
  }

  // exp and its relatives reach further than in the plain arithmetic.
  static std::optional<Extended> far_function(char code, Extended x) {
    switch (code) {
      case FunctionCode::Exp:
      case FunctionCode::Sinh:
      case FunctionCode::Cosh:
        if (std::fabs(x) >= FAR_EXPONENT_LIMIT) {
          if (code != FunctionCode::Exp || x > 0) return std::nullopt;
          return 0;
        }
        return code == FunctionCode::Exp    ? std::exp(x)
               : code == FunctionCode::Sinh ? std::sinh(x)
                                            : std::cosh(x);
      case FunctionCode::Tanh: return std::tanh(x);
      // The library reduces an exact angle of any size.
      case FunctionCode::Sin: return std::sin(x);
      case FunctionCode::Cos: return std::cos(x);
      case FunctionCode::Coth:
        if (x == 0) return std::nullopt;
        return 1 / std::tanh(x);
      default: return apply_function(code, x);
    }
  }

  static bool periodic(char code) {
    return code == FunctionCode::Sin || code == FunctionCode::Cos || code == FunctionCode::Tan ||
           code == FunctionCode::Cot;
  }

  // ln near 1 from the distance to 1, which the left-out part keeps: in ln(1+100/x) far out it is
  // all there is of the sum.
  static std::optional<Number> logarithm_near_one(Number x) {
    // x.value - 1 is exact from 0.5 to 2.
    const Extended distance = (x.value - 1) + x.low;
    const Extended spread = x.error + ROUNDING * std::fabs(distance);
    const Extended least = 1 + distance - spread;
    if (!(least > 0)) {
      fail(FarFailure::Precision);
      return std::nullopt;
    }
    const Extended value = std::log1p(distance);
    return Number{value, LIBRARY_ROUNDING * std::fabs(value) + spread / least};
  }

  // The root of value + low to twice the digits: the rounding of the root leaves value - root^2,
  // exactly, and the left-out part adds to it. sqrt(x^2+1E-4*x)-x keeps its digits far out.
  static std::optional<Number> square_root(const Number& x) {
    const Extended least = x.value + x.low - x.error;
    if (!(x.value > 0 && least > 0)) return std::nullopt;
    const Extended root = std::sqrt(x.value);
    const Extended distance = std::fma(-root, root, x.value) + x.low;
    const Extended low = distance / (2 * root);
    // What the first step of the series leaves out, the roundings, and the argument's error.
    const Extended error = low * low / (2 * root) +
                           2 * ROUNDING * (std::fabs(low) + std::fabs(distance) / root) +
                           x.error / (2 * std::sqrt(least));
    Number result{0, error};
    renormalise(result, root, low);
    return result;
  }

  // The library's value with the error of its own rounding; nothing, and the reason, where the
  // argument lies outside the domain or exp and its relatives pass even the far range.
  static std::optional<Number> library_value(char code, const Number& x) {
    const auto value = far_function(code, x.value);
    if (!value) {
      const bool huge =
          code == FunctionCode::Exp || code == FunctionCode::Sinh || code == FunctionCode::Cosh;
      const bool far = huge && std::isfinite(x.value);
      fail(far ? FarFailure::FarOverflow : FarFailure::Domain);
      if (far) FarOverflowArgument = std::fabs(x.value);
      return std::nullopt;
    }
    Number result{*value, LIBRARY_ROUNDING * std::fabs(*value)};
    // A wave's library value is good to its last digits relative to itself only where no
    // reduction of the angle comes first: sin(1E3/x) far out is as good as 1E3/x.
    constexpr Extended REDUCED_FROM = 1;
    if (periodic(code) && std::fabs(x.value) > REDUCED_FROM) result.error += LIBRARY_ROUNDING;
    // Below the far range exp gives 0 for a value that is at most its value at the limit.
    if (code == FunctionCode::Exp && *value == 0) {
      result.error += std::exp(-FAR_EXPONENT_LIMIT);
      const Extended& highest = FarUnderflowArgument;
      FarUnderflowArgument = highest == 0 ? x.value : std::max(highest, x.value);
    }
    return result;
  }

  // Whether ent or sgn may jump within the argument's interval, measured from the value itself:
  // the ends of the interval may round onto the jump.
  static bool jumps(char code, const Number& x) {
    if (code == FunctionCode::Sgn) return std::fabs(x.value) <= x.error;
    const Extended above_integer = x.value - std::floor(x.value);
    return above_integer <= x.error || 1 - above_integer <= x.error;
  }

  // The error of the argument carried through the function: no more than it moves between the
  // ends of the argument's interval, where that holds no jump and no turn of a wave.
  static std::optional<Number> function(char code, Number x) {
    constexpr Extended NEAR_ONE_FROM = 0.5L;
    constexpr Extended NEAR_ONE_TO = 2;
    if (code == FunctionCode::Ln && x.low != 0 && x.value >= NEAR_ONE_FROM &&
        x.value <= NEAR_ONE_TO) {
      return logarithm_near_one(x);
    }
    if (code == FunctionCode::Sqrt) {
      if (const auto root = square_root(x)) return root;
    }
    fold(x);
    std::optional<Number> result = library_value(code, x);
    if (!result || x.error == 0) return result;
    if (code == FunctionCode::Ent || code == FunctionCode::Sgn) {
      if (!jumps(code, x)) return result;
      fail(FarFailure::Precision);
      return std::nullopt;
    }
    if (periodic(code) && x.error > LARGEST_ANGLE_ERROR) {
      fail(FarFailure::Precision);
      return std::nullopt;
    }
    const auto at_low = far_function(code, x.value - x.error);
    const auto at_high = far_function(code, x.value + x.error);
    if (!at_low || !at_high) {
      fail(FarFailure::Precision);
      return std::nullopt;
    }
    // A wave may turn between the ends: twice as much for one.
    const Extended moved =
        std::max(std::fabs(*at_low - result->value), std::fabs(*at_high - result->value));
    result->error += periodic(code) ? 2 * moved : moved;
    return result;
  }

  static std::optional<bool> compare(Number left, Number right, char digit) {
    fold(left);
    fold(right);
    const bool exact_values = left.error == 0 && right.error == 0;
    if (!exact_values && std::fabs(left.value - right.value) <= left.error + right.error) {
      fail(FarFailure::Precision);
      return std::nullopt;
    }
    return orvalto::compare(left.value, right.value, digit);
  }

  static bool decimal(const char*& next, Number& number) {
    bool exact = false;
    if (!read_exact_decimal(next, number.value, exact)) return false;
    number.error = exact ? 0 : DECIMAL_ROUNDING * std::fabs(number.value);
    return true;
  }
};

template <typename Arithmetic>
class Reader {
 public:
  using Number = typename Arithmetic::Number;

  // A value and the place behind its text; no place after a failure.
  struct Reading {
    Number value{};
    const char* next = nullptr;
  };

  // Nothing below looks for the end of the text: FORMULA_END stands there, and nothing steps over
  // it.

  // When flattened, the place and the values stay in registers: this is the inner loop of
  // everything.
  [[gnu::flatten]] static Reading read_sum(const char* next, int depth) {
    const auto at_sign = [&next] { return *next == '+' || *next == '-'; };
    Number sum = Arithmetic::exact(0);
    if (!at_sign() && !read_term(next, sum, depth)) [[unlikely]]
      return {};
    while (at_sign()) {
      const bool negative = *next++ == '-';
      Number term{};
      if (!read_term(next, term, depth)) [[unlikely]]
        return {};
      if (negative) Arithmetic::negate(term);
      if (!Arithmetic::add(sum, term)) [[unlikely]]
        return {};
    }
    return {sum, next};
  }

 private:
  // A sum that `closer` must follow.
  static Reading read_closed_sum(const char* next, char closer, int depth) {
    if (depth == MAX_DEPTH) return {};
    const Reading sum = read_sum(next, depth + 1);
    if (sum.next == nullptr || *sum.next != closer) return {};
    return {sum.value, sum.next + 1};
  }

  // a$b$k), behind "r(".
  static Reading read_comparison(const char* next, int depth) {
    const Reading left = read_closed_sum(next, COMPARISON_MARK, depth);
    if (left.next == nullptr) return {};
    const Reading right = read_closed_sum(left.next, COMPARISON_MARK, depth);
    if (right.next == nullptr) return {};
    const auto holds = Arithmetic::compare(left.value, right.value, right.next[0]);
    if (!holds || right.next[1] != ')') return {};
    return {Arithmetic::exact(*holds ? 1.0L : 0.0L), right.next + 2};
  }

  static bool read_power(const char*& next, Number& value) {
    int exponent = 0;
    return *next != '^' || (read_exponent(++next, exponent) && Arithmetic::power(value, exponent));
  }

  // A bracket with its function and its power. The power goes first: a(X)^2 is the sine of X
  // squared.
  [[gnu::noinline]] static Reading read_bracket(const char* next, int depth) {
    const char code = *next;
    if (is_function_code(code)) ++next;
    if (*next++ != '(') return {};
    if (code == FunctionCode::Bo) return read_comparison(next, depth);
    Reading bracket = read_closed_sum(next, ')', depth);
    if (bracket.next == nullptr || !read_power(bracket.next, bracket.value)) return {};
    if (code == '(') return bracket;
    const auto value = Arithmetic::function(code, bracket.value);
    return value ? Reading{*value, bracket.next} : Reading{};
  }

  static bool read_factor(const char*& next, Number& value, int depth) {
    if (is_variable_letter(*next)) {
      const auto variable = static_cast<double>(FormulaVariables[*next++]);
      if (!std::isfinite(variable)) [[unlikely]]
        return false;
      value = Arithmetic::exact(variable);
    } else if (is_digit(*next) && next[1] < '.') {
      // The commonest number: one digit before "*", "+", "-", ")" or the end.
      value = Arithmetic::exact(DIGITS[*next++ - '0']);
      return true;
    } else if (is_digit(*next) || *next == '.') {
      if (!Arithmetic::decimal(next, value)) [[unlikely]]
        return false;
    } else {
      const Reading bracket = read_bracket(next, depth);
      value = bracket.value;
      next = bracket.next;
      return next != nullptr;
    }
    return read_power(next, value);
  }

  static bool read_term(const char*& next, Number& term, int depth) {
    if (!read_factor(next, term, depth)) [[unlikely]]
      return false;
    while (*next == '*' || *next == '/') {
      const bool product = *next++ == '*';
      Number factor{};
      if (!read_factor(next, factor, depth)) [[unlikely]]
        return false;
      if (!(product ? Arithmetic::multiply(term, factor) : Arithmetic::divide(term, factor)))
          [[unlikely]]
        return false;
    }
    return true;
  }
};

}  // namespace

[[gnu::flatten]] Extended evaluate_formula(std::string_view compiled) {
  using Plain = Reader<PlainArithmetic>;
  const Plain::Reading result =
      compiled.ends_with(FORMULA_END) ? Plain::read_sum(compiled.data(), 0) : Plain::Reading{};
  FormulaErrorFlag =
      result.next == nullptr || *result.next != FORMULA_END || !in_number_domain(result.value);
  return FormulaErrorFlag ? 0 : result.value;
}

BoundedValue evaluate_formula_far(std::string_view compiled) {
  using Bounded = Reader<BoundedArithmetic>;
  FarEvaluationFailure = FarFailure::None;
  FarEvaluationSums.count = 0;
  FarOverflowArgument = 0;
  FarUnderflowArgument = 0;
  const Bounded::Reading result =
      compiled.ends_with(FORMULA_END) ? Bounded::read_sum(compiled.data(), 0) : Bounded::Reading{};
  BoundedValue value = result.value;
  BoundedArithmetic::fold(value);
  FormulaErrorFlag = true;
  if (result.next == nullptr || *result.next != FORMULA_END) {
    if (FarEvaluationFailure == FarFailure::None) FarEvaluationFailure = FarFailure::Domain;
  } else if (!in_number_domain(value.value)) {
    // The value still tells which way it has overflowed.
    FarEvaluationFailure = FarFailure::Overflow;
    return value;
  } else if (!(value.error <= SURVIVING_SHARE * std::max<Extended>(1, std::fabs(value.value)))) {
    FarEvaluationFailure = FarFailure::Precision;
  } else {
    FormulaErrorFlag = false;
    return value;
  }
  return {};
}

}  // namespace orvalto
