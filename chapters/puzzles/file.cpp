/*
 * Turns a puzzle into 33 bytes and back. The codes are written as they stand, so a blank is a byte
 * 0, and on loading decode_number settles which zero bytes are blanks and which are the digit 0.
 */
#include "chapters/puzzles/file.h"

#include <algorithm>

namespace orvalto::puzzles {
namespace {

constexpr std::size_t CELL_BYTES = 3 * NUMBER_COUNT;

// Only the places in front of a number can be empty; elsewhere a byte 0 is the digit 0.
NumberCells decode_number(std::string_view bytes) {
  // The bytes 3, 0, 0 become 3, 10, 10, while 0, 0, 5 keeps its two blanks. Three zero bytes
  // become blank, blank, 10, so the units cell is never blank.
  const Code hundreds = bytes[0];
  const Code tens = bytes[1];
  const Code units = bytes[2];
  return {hundreds, tens == BLANK && hundreds != BLANK ? HIGHEST_CODE : tens,
          units == BLANK ? HIGHEST_CODE : units};
}

}  // namespace

std::string encode(const Puzzle& puzzle) {
  std::string bytes;
  for (const NumberCells& number : puzzle.cells) bytes.append(number.begin(), number.end());
  bytes.append(puzzle.operators.begin(), puzzle.operators.end());
  return bytes;
}

std::optional<Puzzle> decode(std::string_view bytes) {
  // Has to come first, since substr throws when its start lies past the end.
  if (bytes.size() < CELL_BYTES + EQUATION_COUNT) return std::nullopt;
  const std::string_view codes = bytes.substr(0, CELL_BYTES);
  const std::string_view operators = bytes.substr(CELL_BYTES, EQUATION_COUNT);
  if (std::ranges::max(codes) > HIGHEST_CODE || !std::ranges::all_of(operators, is_operator)) {
    return std::nullopt;
  }
  Puzzle puzzle;
  for (int k = 0; k < NUMBER_COUNT; ++k) puzzle.cells[k] = decode_number(codes.substr(3 * k));
  std::ranges::copy(operators, puzzle.operators.begin());
  return puzzle;
}

}  // namespace orvalto::puzzles
