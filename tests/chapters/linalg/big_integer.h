// Integers of any length, for checking the linear chapters on programs whose exact numbers outgrow
// 128 bits.
#pragma once

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/real6.h"

namespace orvalto::linalg {

// Sign and magnitude; the magnitude in 32-bit limbs, the least significant first, with no zero
// limb at the top. Zero has no limbs and no sign. Division truncates as it does for the built-in
// integers, and a division by zero throws.
class BigInteger {
 public:
  BigInteger() = default;
  BigInteger(__int128_t value) : negative_(value < 0) {
    auto magnitude = static_cast<unsigned __int128>(value);
    if (negative_) magnitude = -magnitude;
    for (; magnitude != 0; magnitude >>= LIMB_BITS) limbs_.push_back(static_cast<Limb>(magnitude));
  }

  static BigInteger power_of_two(int exponent) {
    BigInteger power;
    power.limbs_.assign(exponent / LIMB_BITS, 0);
    power.limbs_.push_back(Limb{1} << exponent % LIMB_BITS);
    return power;
  }

  int sign() const { return limbs_.empty() ? 0 : negative_ ? -1 : 1; }

  // The number of bits of the magnitude: 0 for 0.
  int bits() const {
    return limbs_.empty()
               ? 0
               : static_cast<int>(limbs_.size()) * LIMB_BITS - std::countl_zero(limbs_.back());
  }

  // Near the value; exact while it fits.
  Extended value() const {
    Extended value = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb)
      value = value * 0x1p32L + *limb;
    return negative_ ? -value : value;
  }

  BigInteger operator-() const { return make(!negative_, limbs_); }

  friend BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    if (a.negative_ == b.negative_) return make(a.negative_, add(a.limbs_, b.limbs_));
    if (compare(a.limbs_, b.limbs_) >= 0) return make(a.negative_, subtract(a.limbs_, b.limbs_));
    return make(b.negative_, subtract(b.limbs_, a.limbs_));
  }
  friend BigInteger operator-(const BigInteger& a, const BigInteger& b) { return a + -b; }
  friend BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return make(a.negative_ != b.negative_, multiply(a.limbs_, b.limbs_));
  }
  friend BigInteger operator/(const BigInteger& a, const BigInteger& b) {
    return divide(a, b).first;
  }
  friend BigInteger operator%(const BigInteger& a, const BigInteger& b) {
    return divide(a, b).second;
  }

  BigInteger& operator+=(const BigInteger& other) { return *this = *this + other; }
  BigInteger& operator-=(const BigInteger& other) { return *this = *this - other; }
  BigInteger& operator*=(const BigInteger& other) { return *this = *this * other; }

  // The quotient and the remainder, which takes the sign of the dividend.
  static std::pair<BigInteger, BigInteger> divide(const BigInteger& a, const BigInteger& b) {
    if (b.limbs_.empty()) throw std::domain_error("division by zero");
    // Long division, one bit at a time.
    Limbs quotient(a.limbs_.size());
    Limbs remainder;
    for (std::size_t bit = a.limbs_.size() * LIMB_BITS; bit-- > 0;) {
      remainder = add(remainder, remainder);
      if (a.limbs_[bit / LIMB_BITS] >> bit % LIMB_BITS & 1) remainder = add(remainder, {1});
      if (compare(remainder, b.limbs_) >= 0) {
        remainder = subtract(remainder, b.limbs_);
        quotient[bit / LIMB_BITS] |= Limb{1} << bit % LIMB_BITS;
      }
    }
    return {make(a.negative_ != b.negative_, quotient), make(a.negative_, remainder)};
  }

  // Never negative; the gcd of 0 and 0 is 0.
  friend BigInteger gcd(BigInteger a, BigInteger b) {
    a.negative_ = b.negative_ = false;
    while (b.sign() != 0) a = std::exchange(b, a % b);
    return a;
  }

  friend bool operator==(const BigInteger&, const BigInteger&) = default;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    const int order = compare(a.limbs_, b.limbs_);
    return (a.negative_ ? -order : order) <=> 0;
  }

 private:
  using Limb = std::uint32_t;
  using Limbs = std::vector<Limb>;
  static constexpr int LIMB_BITS = 32;

  static BigInteger make(bool negative, Limbs limbs) {
    BigInteger result;
    result.limbs_ = trimmed(std::move(limbs));
    result.negative_ = negative && !result.limbs_.empty();
    return result;
  }

  // Below zero, zero or above zero as a is less than, equal to or greater than b.
  static int compare(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
  }

  static Limbs add(const Limbs& a, const Limbs& b) {
    Limbs sum(std::max(a.size(), b.size()) + 1);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
      carry += static_cast<std::uint64_t>(i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
      sum[i] = static_cast<Limb>(carry);
      carry >>= LIMB_BITS;
    }
    return trimmed(std::move(sum));
  }

  // a - b, for a not less than b.
  static Limbs subtract(const Limbs& a, const Limbs& b) {
    Limbs difference(a.size());
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::int64_t digit = static_cast<std::int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
      borrow = digit < 0 ? 1 : 0;
      difference[i] = static_cast<Limb>(digit + (borrow << LIMB_BITS));
    }
    return trimmed(std::move(difference));
  }

  static Limbs multiply(const Limbs& a, const Limbs& b) {
    Limbs product(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.size(); ++j) {
        carry += static_cast<std::uint64_t>(a[i]) * b[j] + product[i + j];
        product[i + j] = static_cast<Limb>(carry);
        carry >>= LIMB_BITS;
      }
      product[i + b.size()] = static_cast<Limb>(carry);
    }
    return trimmed(std::move(product));
  }

  static Limbs trimmed(Limbs limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
    return limbs;
  }

  bool negative_ = false;
  Limbs limbs_;
};

}  // namespace orvalto::linalg
