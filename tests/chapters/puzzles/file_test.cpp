/*
 * Checks encode and decode against one puzzle and its 33 bytes, then changes or cuts those bytes
 * to see what decode accepts.
 */
#include "chapters/puzzles/file.h"

#include <gtest/gtest.h>

namespace orvalto::puzzles {
namespace {

using namespace std::string_literals;

const Puzzle PUZZLE{numbers_to_cells({105, 50, 7, 0, 999, 100, 12, 340, 8}),
                    {'+', '-', '*', '/', '+', '-'}};
// Octal codes, three to a number: a digit 0 is \12, a blank cell \0, so 50 is \0\5\12. The s
// suffix keeps the text from ending at the first \0.
const std::string BYTES =
    "\1\12\5\0\5\12\0\0\7"
    "\0\0\12\11\11\11\1\12\12"
    "\0\1\2\3\4\12\0\0\10"
    "+-*/+-"s;

std::string with_byte(std::size_t place, char byte) {
  std::string bytes = BYTES;
  bytes.at(place) = byte;
  return bytes;
}

TEST(PuzzleFile, HoldsTheCodesAndThenTheOperators) {
  EXPECT_EQ(encode(PUZZLE), BYTES);
  EXPECT_EQ(decode(BYTES), PUZZLE);
  EXPECT_EQ(decode(BYTES + "more"), PUZZLE);
}

TEST(PuzzleFile, ReadsAnEmptyCellInsideANumberAsTheDigitZero) {
  for (const std::size_t place : {1, 5, 11}) EXPECT_EQ(decode(with_byte(place, 0)), PUZZLE);
}

TEST(PuzzleFile, RefusesAShortFileAndUnknownBytes) {
  for (std::size_t place = 0; place < BYTES.size(); ++place) {
    EXPECT_FALSE(decode(BYTES.substr(0, place))) << place;
    EXPECT_FALSE(decode(with_byte(place, 11))) << place;
    EXPECT_FALSE(decode(with_byte(place, 255))) << place;
  }
  // A 0 byte may stand for a cell, but not for the last operator.
  EXPECT_FALSE(decode(with_byte(32, 0)));
}

}  // namespace
}  // namespace orvalto::puzzles
