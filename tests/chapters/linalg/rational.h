// Exact fractions, for checking the linear chapters against arithmetic that never rounds.
#pragma once

#include <compare>
#include <stdexcept>
#include <utility>

#include "platform/real6.h"

namespace orvalto::linalg {

// Always in lowest terms. An overflow or a division by zero throws, and so fails the test.
class Rational {
 public:
  using Integer = __int128_t;

  Rational(Integer numerator = 0, Integer denominator = 1) {
    if (denominator == 0) throw std::domain_error("division by zero");
    // gcd drops signs, so the extra factor moves the sign into the numerator and keeps the
    // denominator positive: 2/-4 has the common factor -2 and becomes -1/2. Zero has one form too,
    // as 0/5 becomes 0/1.
    const Integer common = gcd(numerator, denominator) * (denominator < 0 ? -1 : 1);
    numerator_ = numerator / common;
    denominator_ = denominator / common;
  }

  Extended value() const {
    return static_cast<Extended>(numerator_) / static_cast<Extended>(denominator_);
  }

  Rational operator-() const { return {-numerator_, denominator_}; }

  friend Rational operator+(const Rational& a, const Rational& b) {
    // Taking out the shared factor first keeps the products small: 1/6 + 1/4 has common 2 and
    // gives (1*2 + 1*3) / (6*2) = 5/12.
    const Integer common = gcd(a.denominator_, b.denominator_);
    return {sum(product(a.numerator_, b.denominator_ / common),
                product(b.numerator_, a.denominator_ / common)),
            product(a.denominator_, b.denominator_ / common)};
  }
  friend Rational operator-(const Rational& a, const Rational& b) { return a + -b; }
  friend Rational operator*(const Rational& a, const Rational& b) {
    // Cancelling crosswise before multiplying lets the products overflow only when the reduced
    // result itself does not fit: 2/3 * 3/4 becomes 1/2 * 1/1.
    const Rational left(a.numerator_, b.denominator_);
    const Rational right(b.numerator_, a.denominator_);
    return {product(left.numerator_, right.numerator_),
            product(left.denominator_, right.denominator_)};
  }
  friend Rational operator/(const Rational& a, const Rational& b) {
    // If b is zero, its numerator becomes a zero denominator here and the constructor throws.
    return a * Rational(b.denominator_, b.numerator_);
  }

  Rational& operator+=(const Rational& other) { return *this = *this + other; }
  Rational& operator-=(const Rational& other) { return *this = *this - other; }
  Rational& operator*=(const Rational& other) { return *this = *this * other; }
  Rational& operator/=(const Rational& other) { return *this = *this / other; }

  // Comparing the members is enough, since each value has just one reduced form with a positive
  // denominator.
  friend bool operator==(const Rational&, const Rational&) = default;
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    // The denominator is positive, so the numerator alone carries the sign of the difference. The
    // subtraction can overflow, so a comparison can throw as well.
    return (a - b).numerator_ <=> 0;
  }

 private:
  static Integer gcd(Integer a, Integer b) {
    while (b != 0) a = std::exchange(b, a % b);
    return a < 0 ? -a : a;
  }
  static Integer sum(Integer a, Integer b) {
    if (__builtin_add_overflow(a, b, &a)) throw std::overflow_error("fraction too long");
    return a;
  }
  static Integer product(Integer a, Integer b) {
    if (__builtin_mul_overflow(a, b, &a)) throw std::overflow_error("fraction too long");
    return a;
  }

  Integer numerator_;
  Integer denominator_;
};

}  // namespace orvalto::linalg
