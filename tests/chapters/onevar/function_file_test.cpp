/*
 * Writes texts to the bytes of a function file and reads them back, looking above all at what the
 * caller's texts hold after short, overlong or surplus input.
 */
#include "chapters/onevar/function_file.h"

#include <gtest/gtest.h>

namespace orvalto {
namespace {

TEST(FunctionFile, HoldsThreeTextsAndThePropositionsUpToTheFirstEmptyOne) {
  EXPECT_EQ(encode_function_file({"", "x^2", "", {}}), ";x^2;;");
  EXPECT_EQ(encode_function_file({"2*t", "y1", "t", {"x<1", "", "x>0"}}), "2*t;y1;t;x<1;");
  EXPECT_EQ(encode_rational_function_file("1/(x+1)"), "x;1/(x+1);");
}

// The third field has no semicolon to end it, so "c" stays, and the call still succeeds.
TEST(FunctionFile, ReplacesOnlyTheTextsThatItHolds) {
  FunctionTexts texts{"a", "b", "c", {"d", "e"}};
  EXPECT_TRUE(decode_function_file("x;1/x;unfinished", texts));
  EXPECT_EQ(texts, (FunctionTexts{"x", "1/x", "c", {"d", "e"}}));
}

TEST(FunctionFile, IgnoresFieldsBeyondTheFifthProposition) {
  FunctionTexts texts;
  EXPECT_TRUE(decode_function_file("1;2;3;4;5;6;7;8;9;10;", texts));
  EXPECT_EQ(texts, (FunctionTexts{"1", "2", "3", {"4", "5", "6", "7", "8"}}));
}

// A failure does not undo earlier fields: the first, with 255 characters, is already stored when
// the second turns out to have 256.
TEST(FunctionFile, StopsAtAFieldThatIsTooLong) {
  const std::string longest(255, 'x');
  FunctionTexts texts;
  EXPECT_FALSE(decode_function_file(longest + ";" + longest + "x;t;", texts));
  EXPECT_EQ(texts, (FunctionTexts{longest, "", "", {}}));
}

}  // namespace
}  // namespace orvalto
