#pragma once

#include <cstdint>

namespace orvalto {

// The 16 colours of the text screen and of the graphics screen.
enum class Colour : std::uint8_t {
  Black = 0,
  Blue = 1,
  Green = 2,
  Cyan = 3,
  Red = 4,
  Magenta = 5,
  Brown = 6,
  LightGrey = 7,
  DarkGrey = 8,
  LightBlue = 9,
  LightGreen = 10,
  LightCyan = 11,
  LightRed = 12,
  LightMagenta = 13,
  Yellow = 14,
  White = 15,
};

inline constexpr int COLOUR_COUNT = 16;

// The colour of a number that was counted up or read from a file; only its low four bits count.
constexpr Colour colour_number(int number) {
  return static_cast<Colour>(number & (COLOUR_COUNT - 1));
}

}  // namespace orvalto
