// The number types: Extended for arithmetic, Real6 for what is stored.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace orvalto {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits >= 64, "Numeric co-processor required");

inline constexpr Extended PI = 3.14159265358979323846264338327950288L;

// The least magnitude that a Real6 cannot hold (about 1.7e38).
inline constexpr double REAL6_LIMIT = 0x1p127;

// A real of 40 significant bits. Storing rounds (ties away from zero), reading gives an Extended.
// A value below 2.9e-39 is stored as 0. One that is too large becomes an infinity and a NaN stays
// a NaN: test with fits_real6 before such a value is shown or saved.
class Real6 {
 public:
  constexpr Real6() = default;
  constexpr Real6(Extended value) : value_(rounded(value)) {}
  constexpr operator Extended() const { return value_; }

  constexpr Real6& operator+=(Extended other) { return *this = value_ + other; }
  constexpr Real6& operator-=(Extended other) { return *this = value_ - other; }
  constexpr Real6& operator*=(Extended other) { return *this = value_ * other; }
  constexpr Real6& operator/=(Extended other) { return *this = value_ / other; }

 private:
  static constexpr double rounded(Extended value) {
    constexpr std::uint64_t HALF = 0x1000;
    constexpr std::uint64_t DROPPED = 0x1fff;
    constexpr double INFINITE = std::numeric_limits<double>::infinity();
    const auto nearest = static_cast<double>(value);
    if (nearest != nearest) return nearest;
    auto bits = std::bit_cast<std::uint64_t>(nearest);
    // The step to double may itself have rounded up onto the tie.
    if ((bits & DROPPED) == HALF && (nearest > 0 ? value < nearest : value > nearest)) --bits;
    const auto result = std::bit_cast<double>((bits + HALF) & ~DROPPED);
    const double magnitude = result < 0 ? -result : result;
    if (magnitude < 0x1p-128) return 0;
    return magnitude < REAL6_LIMIT ? result : result * INFINITE;
  }

  double value_ = 0;
};

// False for a NaN and for a value too large for a Real6.
constexpr bool fits_real6(Extended value) {
  const Extended stored = Real6(value);
  return stored > -REAL6_LIMIT && stored < REAL6_LIMIT;
}

inline constexpr std::size_t REAL6_BYTES = 6;

// The six bytes of a Real6 in a file. The value must fit.
std::string real6_to_bytes(Real6 value);
// The value of the first six bytes; every byte pattern is a number.
Real6 real6_from_bytes(std::string_view bytes);

// The nearest integer, ties to even: the one way from a real to a count or a pixel. Values beyond
// +-INTEGER_LIMIT give that limit, and a NaN gives the lower one (far off any screen).
inline constexpr int INTEGER_LIMIT = 1'000'000'000;
int round_to_int(Extended value);

}  // namespace orvalto
