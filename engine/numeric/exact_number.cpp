/*
 * Keeps numbers as digits in base 2^26 with a movable lowest place, so that sums of products grow
 * in length instead of being rounded. add_product collects raw digit products and carry_and_trim
 * then brings them back to the normal form on which is_zero and rounded rely: balanced digits with
 * no 0 at either end. The polynomial functions are built on add_product and round only their final
 * result.
 */
#include "engine/numeric/exact_number.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvalto {
namespace {

// The product of two digits takes 50 bits, which leaves room to add up thousands before a carry.
constexpr int DIGIT_BITS = 26;
constexpr std::int64_t BASE = std::int64_t{1} << DIGIT_BITS;
// So many digits hold any Extended, wherever its point stands.
constexpr int EXTENDED_DIGITS = 4;

// frexp brings the value to a fraction from 0.5 up to 1, so the scaled number is an integer just
// when the value needs no more than this many significant bits.
bool fits_bits(Extended value, int bits) {
  int exponent = 0;
  const Extended scaled = std::ldexp(std::frexp(value, &exponent), bits);
  return scaled == std::rint(scaled);
}

}  // namespace

ExactNumber::ExactNumber(Extended value) {
  if (value == 0) return;
  // Dividing as double and taking the floor matters below 1: for 0.5, ilogb is -1 and the place
  // must be -1, where integer division would give 0.
  const int top_place = static_cast<int>(std::floor(std::ilogb(value) / double{DIGIT_BITS}));
  lowest_place_ = top_place - (EXTENDED_DIGITS - 1);
  digits_.resize(EXTENDED_DIGITS + 1);
  Extended rest = std::ldexp(value, -DIGIT_BITS * top_place);
  for (int i = EXTENDED_DIGITS - 1; i >= 0; --i) {
    digits_[i] = std::llrint(rest);
    rest = (rest - digits_[i]) * BASE;
  }
  carry_and_trim();
}

void ExactNumber::add_product(const ExactNumber& a, const ExactNumber& b) {
  if (a.is_zero() || b.is_zero()) return;
  const int place = a.lowest_place_ + b.lowest_place_;
  if (is_zero()) lowest_place_ = place;
  if (place < lowest_place_) {
    // New low zeros keep the old digits at their places. This shifts the digits, one reason why a
    // and b must be other objects.
    digits_.insert(digits_.begin(), lowest_place_ - place, 0);
    lowest_place_ = place;
  }
  const std::size_t offset = place - lowest_place_;
  digits_.resize(std::max(digits_.size(), offset + a.digits_.size() + b.digits_.size()) + 1);
  for (std::size_t i = 0; i < a.digits_.size(); ++i) {
    const std::int64_t digit = a.digits_[i];
    for (std::size_t j = 0; j < b.digits_.size(); ++j) {
      digits_[offset + i + j] += digit * b.digits_[j];
    }
  }
  carry_and_trim();
}

// The top digit must be a spare 0, which takes the last carry.
void ExactNumber::carry_and_trim() {
  std::int64_t carry = 0;
  for (std::int64_t& digit : digits_) {
    digit += carry;
    // Rounds to the nearest multiple of BASE, leaving a digit from -BASE / 2 to BASE / 2 - 1. A
    // digit of BASE - 1 becomes -1 with carry 1.
    carry = (digit + BASE / 2) >> DIGIT_BITS;
    digit -= carry * BASE;
  }
  while (!digits_.empty() && digits_.back() == 0) digits_.pop_back();
  const auto first = std::ranges::find_if(digits_, [](std::int64_t digit) { return digit != 0; });
  lowest_place_ += static_cast<int>(first - digits_.begin());
  digits_.erase(digits_.begin(), first);
}

Extended ExactNumber::rounded() const {
  const int count = static_cast<int>(digits_.size());
  Extended value = 0;
  // Starts with the lowest of the top four digits, and value ends up in units of the top one.
  // Digits further down are dropped; zero has no digits and gives 0.
  for (int i = std::max(count - EXTENDED_DIGITS, 0); i < count; ++i) {
    value = value / BASE + digits_[i];
  }
  return std::ldexp(value, DIGIT_BITS * (lowest_place_ + count - 1));
}

ExactNumber operator*(const ExactNumber& a, const ExactNumber& b) {
  ExactNumber product;
  product.add_product(a, b);
  return product;
}

ExactPolynomial exact_derivative(const ExactPolynomial& p) {
  ExactPolynomial result;
  for (std::size_t k = 1; k < p.size(); ++k) result.push_back(p[k] * ExactNumber(k));
  return result;
}

// Divides by the real quadratic that has the root z; the remainder u*z + v is the value.
ComplexNumber exact_value(const ExactPolynomial& p, ComplexNumber z) {
  const ExactNumber x(z.real());
  const ExactNumber y(z.imag());
  const ExactNumber twice_x(2 * z.real());
  ExactNumber minus_norm = x * ExactNumber(-z.real());
  minus_norm.add_product(y, ExactNumber(-z.imag()));

  ExactNumber u;
  ExactNumber v;
  ExactNumber next_v;
  for (auto coefficient = p.rbegin(); coefficient != p.rend(); ++coefficient) {
    // Multiplying u*z + v by z and replacing z^2 by 2*x*z - |z|^2 gives the new u = v + 2*x*u and
    // v = coefficient - |z|^2 * u. next_v must be formed first, while u is still the old one. For
    // z^2 at 1 + 2i the loop ends with u = 2, v = -5, and the value is -3 + 4i.
    next_v = *coefficient;
    next_v.add_product(minus_norm, u);
    v.add_product(twice_x, u);
    std::swap(u, v);
    std::swap(v, next_v);
  }
  v.add_product(x, u);
  return {v.rounded(), u.rounded() * z.imag()};
}

Extended rounding_error_of(std::span<const Extended> values) {
  constexpr int SHORT_FRACTION_BITS = 30;
  constexpr int REAL6_BITS = 40;
  constexpr int DOUBLE_BITS = 53;
  constexpr int EXTENDED_BITS = 64;
  const auto is_exact = [](Extended value) {
    const bool is_integer = value == std::rint(value) && std::abs(value) < 0x1p64L;
    return is_integer || fits_bits(value, SHORT_FRACTION_BITS);
  };
  if (std::ranges::all_of(values, is_exact)) return 0;
  // Narrowest first, so one value that needs more bits moves the whole set to the next type.
  for (const int bits : {REAL6_BITS, DOUBLE_BITS}) {
    const auto fits = [bits](Extended value) { return fits_bits(value, bits); };
    if (std::ranges::all_of(values, fits)) return std::ldexp(1.0L, -bits);
  }
  return std::ldexp(1.0L, -EXTENDED_BITS);
}

}  // namespace orvalto
