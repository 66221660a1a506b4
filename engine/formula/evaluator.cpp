#include <array>
#include <cmath>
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

// A value and the place behind its text; no place after a failure.
struct Reading {
  Extended value = 0;
  const char* next = nullptr;
};

// Nothing below looks for the end of the text: FORMULA_END stands there, and nothing steps over it.

Reading read_sum(const char* next, int depth);

// A sum that `closer` must follow.
Reading read_closed_sum(const char* next, char closer, int depth) {
  if (depth == MAX_DEPTH) return {};
  const Reading sum = read_sum(next, depth + 1);
  if (sum.next == nullptr || *sum.next != closer) return {};
  return {sum.value, sum.next + 1};
}

// a$b$k), behind "r(".
Reading read_comparison(const char* next, int depth) {
  const Reading left = read_closed_sum(next, COMPARISON_MARK, depth);
  if (left.next == nullptr) return {};
  const Reading right = read_closed_sum(left.next, COMPARISON_MARK, depth);
  if (right.next == nullptr) return {};
  const auto holds = compare(left.value, right.value, right.next[0]);
  if (!holds || right.next[1] != ')') return {};
  return {*holds ? 1.0L : 0.0L, right.next + 2};
}

inline bool read_power(const char*& next, Extended& value) {
  int exponent = 0;
  return *next != '^' || (read_exponent(++next, exponent) && apply_integer_power(value, exponent));
}

// A bracket with its function and its power. The power goes first: a(X)^2 is the sine of X squared.
[[gnu::noinline]] Reading read_bracket(const char* next, int depth) {
  const char code = *next;
  if (is_function_code(code)) ++next;
  if (*next++ != '(') return {};
  if (code == FunctionCode::Bo) return read_comparison(next, depth);
  Reading bracket = read_closed_sum(next, ')', depth);
  if (bracket.next == nullptr || !read_power(bracket.next, bracket.value)) return {};
  if (code == '(') return bracket;
  const auto value = apply_function(code, bracket.value);
  return value ? Reading{*value, bracket.next} : Reading{};
}

inline bool read_factor(const char*& next, Extended& value, int depth) {
  if (is_variable_letter(*next)) {
    const auto variable = static_cast<double>(FormulaVariables[*next++]);
    if (!std::isfinite(variable)) [[unlikely]]
      return false;
    value = variable;
  } else if (is_digit(*next) && next[1] < '.') {
    // The commonest number: one digit before "*", "+", "-", ")" or the end.
    value = DIGITS[*next++ - '0'];
    return true;
  } else if (is_digit(*next) || *next == '.') {
    if (!read_decimal(next, value)) [[unlikely]]
      return false;
  } else {
    const Reading bracket = read_bracket(next, depth);
    value = bracket.value;
    next = bracket.next;
    return next != nullptr;
  }
  return read_power(next, value);
}

inline bool read_term(const char*& next, Extended& term, int depth) {
  if (!read_factor(next, term, depth)) [[unlikely]]
    return false;
  while (*next == '*' || *next == '/') {
    const bool product = *next++ == '*';
    Extended factor = 0;
    if (!read_factor(next, factor, depth)) [[unlikely]]
      return false;
    if (!(product ? multiply(term, factor) : divide(term, factor))) [[unlikely]]
      return false;
  }
  return true;
}

// When flattened, the place and the values stay in registers: this is the inner loop of everything.
[[gnu::flatten]] Reading read_sum(const char* next, int depth) {
  const auto at_sign = [&next] { return *next == '+' || *next == '-'; };
  Extended sum = 0;
  if (!at_sign() && !read_term(next, sum, depth)) [[unlikely]]
    return {};
  while (at_sign()) {
    const bool negative = *next++ == '-';
    Extended term = 0;
    if (!read_term(next, term, depth) || !add(sum, negative ? -term : term)) [[unlikely]]
      return {};
  }
  return {sum, next};
}

}  // namespace

[[gnu::flatten]] Extended evaluate_formula(std::string_view compiled) {
  const Reading result = compiled.ends_with(FORMULA_END) ? read_sum(compiled.data(), 0) : Reading{};
  FormulaErrorFlag =
      result.next == nullptr || *result.next != FORMULA_END || !in_number_domain(result.value);
  return FormulaErrorFlag ? 0 : result.value;
}

}  // namespace orvalto
