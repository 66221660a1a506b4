/*
 * Converts a Real6 to and from its six-byte file form: an exponent byte, then 40 bits of sign and
 * fraction, lowest byte first. It also rounds reals to bounded integers.
 */
#include "platform/real6.h"

#include <cmath>

namespace orvalto {
namespace {

// An exponent byte of 0 is kept for the value zero. 1.0 has exponent 0 and is written as 81 00 00
// 00 00 00 in hexadecimal; -1.0 differs only in its last byte, 80.
constexpr int EXPONENT_BIAS = 129;
constexpr int FRACTION_BITS = 39;
// The sign takes the place of the leading 1, which is not stored.
constexpr std::uint64_t TOP_BIT = std::uint64_t{1} << FRACTION_BITS;

}  // namespace

std::string real6_to_bytes(Real6 value) {
  std::string bytes(REAL6_BYTES, '\0');
  if (value == 0 || !fits_real6(value)) return bytes;
  const int exponent = std::ilogb(Extended{value});
  auto fraction =
      static_cast<std::uint64_t>(std::ldexp(std::abs(Extended{value}), FRACTION_BITS - exponent));
  if (value > 0) fraction &= ~TOP_BIT;
  bytes[0] = static_cast<char>(exponent + EXPONENT_BIAS);
  for (std::size_t i = 1; i < REAL6_BYTES; ++i, fraction >>= 8) {
    bytes[i] = static_cast<char>(fraction & 0xff);
  }
  return bytes;
}

Real6 real6_from_bytes(std::string_view bytes) {
  if (bytes.size() < REAL6_BYTES || bytes[0] == 0) return 0;
  std::uint64_t fraction = 0;
  for (std::size_t i = REAL6_BYTES - 1; i >= 1; --i) fraction = fraction << 8 | bytes[i];
  const Extended magnitude = std::ldexp(static_cast<Extended>(fraction | TOP_BIT),
                                        bytes[0] - EXPONENT_BIAS - FRACTION_BITS);
  return (fraction & TOP_BIT) != 0 ? -magnitude : magnitude;
}

int round_to_int(Extended value) {
  // Written as a negation so that a NaN, which fails every comparison, ends here too.
  if (!(value > -INTEGER_LIMIT)) return -INTEGER_LIMIT;
  if (value > INTEGER_LIMIT) return INTEGER_LIMIT;
  return static_cast<int>(std::lrint(value));
}

}  // namespace orvalto
