// The numbers that the simplifier folds. Nothing is ever rounded: an operation whose result could
// not be written into a formula digit for digit gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvalto::symbolic {

// numerator / denominator * 10^tens. The two integers share no divisor and do not end in 0.
struct ExactNumber {
  std::int64_t numerator = 1;
  std::int64_t denominator = 1;
  int tens = 0;
  // It stems from a number with a point, so 0.5 is not turned into 1/2.
  bool decimal = false;

  bool is_zero() const { return numerator == 0; }
  bool is_negative() const { return numerator < 0; }
  // Whether it is 1 or -1.
  bool is_unit() const { return numerator == (is_negative() ? -1 : 1) * denominator && tens == 0; }
  bool is_one() const { return is_unit() && !is_negative(); }
  ExactNumber operator-() const { return {-numerator, denominator, tens, decimal}; }
};

ExactNumber whole_number(int value);

// An unsigned number of a compiled text: 12, .5 or 2.5E-3.
std::optional<ExactNumber> read_number(std::string_view text);

// The magnitude as the first factors of a product: 12, 0.5, 3/2, 5*10^-8 or 6.02E23.
std::string magnitude_text(const ExactNumber& number);

std::optional<ExactNumber> sum_of(const ExactNumber& a, const ExactNumber& b);
std::optional<ExactNumber> product_of(const ExactNumber& a, const ExactNumber& b);
std::optional<ExactNumber> quotient_of(const ExactNumber& a, const ExactNumber& b);
std::optional<ExactNumber> power_of(const ExactNumber& base, int exponent);

// The largest number of which both are whole multiples.
std::optional<ExactNumber> common_measure(const ExactNumber& a, const ExactNumber& b);

// The part of the denominator that keeps the decimals from ending: 3 for 1/6, 1 for 1/8.
std::int64_t recurring_divisor(const ExactNumber& number);

bool same_value(const ExactNumber& a, const ExactNumber& b);

struct Fraction {
  std::int64_t numerator;
  std::int64_t denominator;
};

// The number as a reduced fraction, when a formula can hold that.
std::optional<Fraction> reduce_constant_fraction(const ExactNumber& number);

}  // namespace orvalto::symbolic
