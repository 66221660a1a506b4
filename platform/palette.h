// From a colour to what is seen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/display.h"

namespace orvalto {

// The register that each of the 16 colours shows.
inline constexpr std::array<int, COLOUR_COUNT> REGISTER_OF_COLOUR = {
    0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

inline constexpr int FULL_INTENSITY = 63;

// A register's own number is its standard colour: bits 0-2 give two thirds of blue, green and red,
// bits 3-5 the last third.
constexpr ColourRegister standard_register(int number) {
  const auto intensity = [number](int bit) {
    const int thirds = 2 * (number >> bit & 1) + (number >> (bit + 3) & 1);
    return static_cast<std::uint8_t>(thirds * FULL_INTENSITY / 3);
  };
  return {.red = intensity(2), .green = intensity(1), .blue = intensity(0)};
}

}  // namespace orvalto
