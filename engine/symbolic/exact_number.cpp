/*
 * Calculates without rounding on numbers of the form numerator/denominator*10^tens, and reads and
 * writes them as text. Sums and products are formed in Checked integers, where an overflow becomes
 * an empty value that passes through the following steps; normalised then reduces the result and
 * refuses what exceeds the limits below. Callers thus get an exact number or nothing. The flag
 * `decimal` helps magnitude_text to choose between 0.125 and 1/8.
 */
#include "engine/symbolic/exact_number.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

// The compiler takes numbers of up to eleven characters, between 1E-36 and 1E36.
constexpr std::size_t MAX_NUMBER_LENGTH = 11;
constexpr std::int64_t NUMERATOR_LIMIT = 100'000'000'000;
constexpr int MAX_TENS = 36;
// The evaluator refuses a quotient of two numbers above 1E9, and powers of ten above this one.
constexpr std::int64_t DENOMINATOR_LIMIT = 1'000'000'000;
constexpr int MAX_POWER_OF_TEN = 18;

// Outside this range a decimal reads better than a fraction.
constexpr double LEAST_FRACTION = 0.001;
constexpr double FRACTION_LIMIT = 5000;
// Smaller numbers are written with a power of ten.
constexpr int LEAST_PLAIN_ORDER = -6;

// An integer that has not overflowed. Two of them can still be added.
using Checked = std::optional<std::int64_t>;

// The size is estimated in floating point first, so an integer product that could overflow is not
// formed. Two values of up to 4e18 add up to at most 8e18, below the 64-bit maximum of about
// 9.2e18.
Checked times(Checked a, std::int64_t b) {
  constexpr double LIMIT = 4e18;
  if (!a || std::abs(static_cast<double>(*a) * static_cast<double>(b)) > LIMIT) return std::nullopt;
  return *a * b;
}

// value * 10^tens; the value itself when tens is negative.
Checked shifted(Checked value, int tens) {
  for (; value && tens > 0; --tens) value = times(value, 10);
  return value;
}

double magnitude(const ExactNumber& number) {
  const auto quotient =
      static_cast<double>(std::abs(number.numerator)) / static_cast<double>(number.denominator);
  return number.tens == 0 ? quotient : quotient * std::pow(10.0, number.tens);
}

// 625/10^4 becomes 1/16, which leaves far more room for further factors.
void cancel_against_tens(ExactNumber& number) {
  // 625 with tens -4 goes through 125/2, 25/4 and 5/8 to 1/16 while tens rises to 0. A denominator
  // below 1E8 grows at most fivefold per step and so stays under its limit.
  for (const int prime : {2, 5}) {
    while (number.tens < 0 && number.numerator % prime == 0 &&
           number.denominator < DENOMINATOR_LIMIT / 10) {
      number.numerator /= prime;
      number.denominator *= 10 / prime;
      ++number.tens;
    }
  }
}

// The denominator must be positive.
std::optional<ExactNumber> normalised(Checked numerator, Checked denominator, int tens,
                                      bool decimal) {
  if (!numerator || !denominator) return std::nullopt;
  // Zero gets one fixed form and must leave here: the loop that strips tens from the numerator
  // would not end on it.
  if (*numerator == 0) return ExactNumber{.numerator = 0};
  const std::int64_t divisor = std::gcd(*numerator, *denominator);
  ExactNumber number{*numerator / divisor, *denominator / divisor, tens, decimal};
  // 1200/7 becomes 12/7 with tens 2. The numerator then keeps at most one of the factors 2 and 5,
  // so cancel_against_tens leaves the fraction in lowest terms.
  for (; number.numerator % 10 == 0; ++number.tens) number.numerator /= 10;
  for (; number.denominator % 10 == 0; --number.tens) number.denominator /= 10;
  cancel_against_tens(number);
  const double size = magnitude(number);
  // The point takes the place of a digit.
  const std::int64_t limit = decimal ? NUMERATOR_LIMIT / 10 : NUMERATOR_LIMIT;
  if (std::abs(number.numerator) >= limit || number.denominator >= DENOMINATOR_LIMIT ||
      std::abs(number.tens) > MAX_TENS || size <= 1e-36 || size >= 1e36) {
    return std::nullopt;
  }
  return number;
}

// The sign moves to the new numerator, because normalised needs a positive denominator. Zero has
// no reciprocal.
std::optional<ExactNumber> reciprocal(const ExactNumber& number) {
  if (number.is_zero()) return std::nullopt;
  return ExactNumber{number.is_negative() ? -number.denominator : number.denominator,
                     std::abs(number.numerator), -number.tens, number.decimal};
}

std::optional<Fraction> as_fraction(const ExactNumber& number) {
  // At most one of the two shifts acts, depending on the sign of tens: 3/4 with tens 2 gives
  // 300/4, reduced to 75/1.
  const Checked numerator = shifted(number.numerator, number.tens);
  const Checked denominator = shifted(number.denominator, -number.tens);
  if (!numerator || !denominator) return std::nullopt;
  const std::int64_t divisor = std::gcd(*numerator, *denominator);
  return Fraction{*numerator / divisor, *denominator / divisor};
}

// digits * 10^tens / divisor, where no power of ten has a factor in common with the divisor.
struct Decimal {
  std::string digits;
  int tens;
  std::int64_t divisor;

  // The exponent of its first digit.
  int order() const { return static_cast<int>(digits.size()) - 1 + tens; }
};

std::optional<Decimal> as_decimal(const ExactNumber& number) {
  Checked digits = std::abs(number.numerator);
  std::int64_t divisor = number.denominator;
  int tens = number.tens;
  // Moves the factors 2 and 5 from the divisor into the digits, as 1/2 is 5*10^-1. So 1/8 gives
  // the digits 125, tens -3 and divisor 1, while 3/28 gives 75, -2 and 7.
  for (const int prime : {2, 5}) {
    for (; divisor % prime == 0; divisor /= prime, --tens) digits = times(digits, 10 / prime);
  }
  if (!digits) return std::nullopt;
  for (; *digits != 0 && *digits % 10 == 0; ++tens) *digits /= 10;
  return Decimal{std::to_string(*digits), tens, divisor};
}

// Empty when the compiler would find it too long.
std::string with_point(std::string digits, int tens) {
  if (tens >= 0) {
    digits.append(tens, '0');
  } else {
    // "125" with tens -3 is padded to "0125", and the point goes in at 4 - 3 = 1: "0.125".
    digits.insert(0, std::max(0, 1 - tens - static_cast<int>(digits.size())), '0');
    digits.insert(digits.size() + tens, ".");
  }
  return digits.size() <= MAX_NUMBER_LENGTH ? digits : "";
}

// An empty dividend stays empty, so the sign for "no such form" is passed on.
std::string over(const std::string& dividend, std::int64_t divisor) {
  return divisor == 1 || dividend.empty() ? dividend : concat(dividend, '/', divisor);
}

std::string times_power_of_ten(const std::string& mantissa, int tens) {
  if (tens == 0) return mantissa;
  if (tens > MAX_POWER_OF_TEN) {
    // Behind a quotient a bare E would belong to the divisor alone, so 2/7 times 10^20 is written
    // 2/7*1E20.
    return concat(mantissa, contains(mantissa, '/') ? "*1E" : "E", tens);
  }
  return mantissa == "1" ? concat("10^", tens) : concat(mantissa, "*10^", tens);
}

// 0.125 or 1.25/7; empty when there is no such form.
std::string plain_decimal_text(const Decimal& decimal) {
  if (decimal.order() < LEAST_PLAIN_ORDER) return "";
  return over(with_point(decimal.digits, decimal.tens), decimal.divisor);
}

// 1.25*10^-9; empty when there is no such form.
std::string scientific_text(const Decimal& decimal) {
  // The shift is 1 minus the number of digits, which puts the point after the first one: "125"
  // with tens -11 has order -9 and gives 1.25*10^-9.
  const std::string mantissa = with_point(decimal.digits, decimal.tens - decimal.order());
  if (mantissa.empty() || decimal.divisor != 1) return "";
  return times_power_of_ten(mantissa, decimal.order());
}

std::string decimal_text(const ExactNumber& number) {
  const std::optional<Decimal> decimal = as_decimal(number);
  if (!decimal) return "";
  const std::string plain = plain_decimal_text(*decimal);
  return plain.empty() ? scientific_text(*decimal) : plain;
}

// A decimal that still needs a divisor wins only when the number is marked as decimal and the text
// is shorter: 1.25/7 loses to 5/28. A finite decimal wins for every marked number, and for others
// only outside the range of fractions.
bool reads_better_as_decimal(const ExactNumber& number, std::string_view decimal,
                             std::string_view fraction) {
  if (decimal.empty()) return false;
  if (contains(decimal, '/')) return number.decimal && decimal.size() < fraction.size();
  const double size = magnitude(number);
  return number.decimal || size < LEAST_FRACTION || size >= FRACTION_LIMIT;
}

}  // namespace

ExactNumber whole_number(int value) {
  return normalised(value, 1, 0, false).value_or(ExactNumber{});
}

std::optional<ExactNumber> read_number(std::string_view text) {
  if (text.empty() || !(is_digit(text.front()) || text.front() == '.')) return std::nullopt;
  const std::size_t mark = std::min(text.find('E'), text.size());
  const std::optional<int> exponent =
      mark == text.size() ? 0 : parse_integer(text.substr(mark + 1));
  if (!exponent || *exponent < -MAX_TENS || *exponent > MAX_TENS) return std::nullopt;

  // For 1.25E-3 the digits become 125 and tens goes from -3 to -5; normalised turns that into 1/8
  // with tens -2.
  Checked digits = 0;
  int tens = *exponent;
  bool behind_point = false;
  for (const char c : text.substr(0, mark)) {
    if (c == '.') {
      behind_point = true;
      continue;
    }
    digits = times(digits, 10);
    if (!digits || !is_digit(c)) return std::nullopt;
    *digits += c - '0';
    if (behind_point) --tens;
  }
  return normalised(digits, 1, tens, behind_point || tens < 0);
}

std::string magnitude_text(const ExactNumber& number) {
  const std::optional<Fraction> fraction = reduce_constant_fraction(number);
  // Without a fraction inside the limits, 3E12 is written 3*10^12. A number such as 1/7*10^-12 has
  // no decimal form either and keeps its quotient beside the power of ten.
  if (!fraction) {
    std::string decimal = decimal_text(number);
    if (!decimal.empty()) return decimal;
    return times_power_of_ten(over(concat(std::abs(number.numerator)), number.denominator),
                              number.tens);
  }
  std::string text = over(concat(std::abs(fraction->numerator)), fraction->denominator);
  if (fraction->denominator == 1) return text;
  const std::string decimal = decimal_text(number);
  return reads_better_as_decimal(number, decimal, text) ? decimal : text;
}

std::optional<ExactNumber> sum_of(const ExactNumber& a, const ExactNumber& b) {
  if (a.is_zero() || b.is_zero()) return a.is_zero() ? b : a;
  // Scaling to the smaller tens keeps both numerators whole. With equal tens, 1/6 + 1/4 becomes (2
  // + 3)/12 = 5/12.
  const int tens = std::min(a.tens, b.tens);
  const std::int64_t divisor = std::gcd(a.denominator, b.denominator);
  const Checked left = shifted(times(a.numerator, b.denominator / divisor), a.tens - tens);
  const Checked right = shifted(times(b.numerator, a.denominator / divisor), b.tens - tens);
  if (!left || !right) return std::nullopt;
  return normalised(*left + *right, times(a.denominator / divisor, b.denominator), tens,
                    a.decimal || b.decimal);
}

std::optional<ExactNumber> product_of(const ExactNumber& a, const ExactNumber& b) {
  return normalised(times(a.numerator, b.numerator), times(a.denominator, b.denominator),
                    a.tens + b.tens, a.decimal || b.decimal);
}

std::optional<ExactNumber> quotient_of(const ExactNumber& a, const ExactNumber& b) {
  const std::optional<ExactNumber> factor = reciprocal(b);
  return factor ? product_of(a, *factor) : std::nullopt;
}

std::optional<ExactNumber> power_of(const ExactNumber& base, int exponent) {
  if (exponent == 1) return base;
  // For 1 and -1 the parity alone decides, which spares the loop. Other bases are multiplied or
  // divided in step by step, and the first refused result ends the loop with nothing, as does 0
  // with a negative exponent.
  if (base.is_unit()) return exponent % 2 == 0 ? ExactNumber{} : base;
  std::optional<ExactNumber> power = ExactNumber{};
  for (int i = 0; power && i < std::abs(exponent); ++i) {
    power = exponent > 0 ? product_of(*power, base) : quotient_of(*power, base);
  }
  return power;
}

// The greatest number of which both are whole multiples: the common divisor of the numerators over
// the least common multiple of the denominators. For 2/3 and 4/9 it is 2/9, contained 3 and 2
// times.
std::optional<ExactNumber> common_measure(const ExactNumber& a, const ExactNumber& b) {
  const std::optional<Fraction> left = as_fraction(a);
  const std::optional<Fraction> right = as_fraction(b);
  if (!left || !right) return std::nullopt;
  const std::int64_t shared = std::gcd(left->denominator, right->denominator);
  return normalised(std::gcd(left->numerator, right->numerator),
                    times(left->denominator / shared, right->denominator), 0,
                    a.decimal || b.decimal);
}

// Gives 1 when the decimal expansion ends, and 7 for 1/28. `tens` can be ignored, as it
// contributes only factors 2 and 5.
std::int64_t recurring_divisor(const ExactNumber& number) {
  std::int64_t divisor = number.denominator;
  for (const int prime : {2, 5}) {
    while (divisor % prime == 0) divisor /= prime;
  }
  return divisor;
}

// Subtracts instead of comparing fields, since one value can have two forms, such as 75 and 3/4
// with tens 2. If the difference cannot be formed, the answer is false.
bool same_value(const ExactNumber& a, const ExactNumber& b) {
  const std::optional<ExactNumber> difference = sum_of(a, -b);
  return difference && difference->is_zero();
}

std::optional<Fraction> reduce_constant_fraction(const ExactNumber& number) {
  const std::optional<Fraction> fraction = as_fraction(number);
  const bool fits = fraction && std::abs(fraction->numerator) < NUMERATOR_LIMIT &&
                    fraction->denominator < DENOMINATOR_LIMIT;
  return fits ? fraction : std::nullopt;
}

}  // namespace orvalto::symbolic
