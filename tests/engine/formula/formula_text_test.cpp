/*
 * Checks the helpers that work on formula texts without evaluating them: matching brackets,
 * splitting into terms and moving a right side to the left.
 */
#include "engine/formula/formula_text.h"

#include <gmock/gmock.h>

namespace orvalto {
namespace {

using testing::ElementsAre;

TEST(FormulaText, MatchesBrackets) {
  const std::string_view text = "(a*(b))+(c";
  EXPECT_EQ(closing_bracket(text, 0), 6);
  EXPECT_EQ(closing_bracket(text, 3), 5);
  EXPECT_EQ(closing_bracket(text, 8), NOT_FOUND);
  EXPECT_EQ(opening_bracket(text, 6), 0);
  EXPECT_EQ(opening_bracket("a)", 1), NOT_FOUND);
  EXPECT_TRUE(brackets_balanced("(())()"));
  EXPECT_FALSE(brackets_balanced(")("));
  EXPECT_EQ(without_outer_brackets("(((a)*(b)))"), "(a)*(b)");
  // The search starts inside the outer bracket, so the "+" behind it is out of reach and the inner
  // one is too deep.
  EXPECT_EQ(find_top_level("(x*(1+y))+2", "+", 1), NOT_FOUND);
}

TEST(FormulaText, SplitsAtTheSignsOfTerms) {
  // The signs in x^-2, 1E-3 and 2.e+4 belong to exponents and must not split a term.
  EXPECT_THAT(split_terms("-x^-2-1E-3*(x+1)+2.e+4"), ElementsAre("-x^-2", "-1E-3*(x+1)", "+2.e+4"));
  EXPECT_THAT(split_terms("(a-b)*-c+x^ -1"), ElementsAre("(a-b)*-c", "+x^ -1"));
  EXPECT_FALSE(is_sum("-(a+b)"));
}

TEST(FormulaText, SubtractsTheRightSide) {
  // Only the signs between terms flip; those in exponents and inside brackets stay.
  EXPECT_EQ(left_minus_right("x^2", "x^-1-1E-3+(p-1)"), "x^2-x^-1+1E-3-(p-1)");
  EXPECT_EQ(left_minus_right("x", " -1"), "x+1");
  EXPECT_EQ(left_minus_right("x", " 0"), "x");
  EXPECT_EQ(left_minus_right("", "1").back(), '-');
}

}  // namespace
}  // namespace orvalto
