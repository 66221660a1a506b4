/*
 * Turns typed equations into squares and checks which bytes decode to a function or a curve.
 */
#include <gtest/gtest.h>

#include "chapters/manyvar/equations.h"
#include "chapters/manyvar/files.h"

namespace orvalto::manyvar {
namespace {

// The right side moves over with its signs turned: -(y-1)+4 becomes +(y-1)-4. A right side of 0
// adds no term.
TEST(ManyVarEquations, BecomeSquares) {
  const std::pair<std::string_view, std::optional<std::string>> cases[] = {
      {"x+y=3", "(x+y-3)^2"},
      {"2*x=-(y-1)+4", "(2*x+(y-1)-4)^2"},
      {"x^2+y^2=0", "(x^2+y^2)^2"},
      {"x=1E-3-y^-2", "(x-1E-3+y^-2)^2"},
      {"x*bo(x>=0)=1", "(x*bo(x>=0)-1)^2"},
      {"x+y", std::nullopt},
      {"x=", std::nullopt},
  };
  for (const auto& [equation, square] : cases) EXPECT_EQ(squared_equation(equation), square);
}

TEST(ManyVarFiles, AFunctionIsItsCountAndItsText) {
  const std::string longest(255, 'x');
  const std::pair<std::string, std::string> accepted[] = {
      {"2;x*y", "2;x*y"}, {"3;", "3;"}, {"8;x+q\r\n", "8;x+q"}, {"1;" + longest, "1;" + longest}};
  for (const auto& [bytes, again] : accepted) {
    EXPECT_EQ(encode_function(decode_function(bytes).value()), again);
  }
  // The last text is built with its length of 5, or the string would end at the zero byte and be
  // the valid "1;x".
  const std::string refused[] = {"",    "0;x",           "9;x",
                                 "x*y", "1;x" + longest, std::string("1;x\0y", 5)};
  for (const std::string& bytes : refused) EXPECT_FALSE(decode_function(bytes)) << bytes;
}

TEST(ManyVarFiles, ACurveIsThreeWholeFields) {
  const std::string bytes = "t;t^2;t^3;";
  EXPECT_EQ(decode_curve(bytes + "t^4;"), (CurveTexts{"t", "t^2", "t^3"}));
  // The longest of these prefixes lacks just the last semicolon, so an unended third field is
  // refused, while the fourth field above is ignored.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_FALSE(decode_curve(bytes.substr(0, length))) << length;
  }
  EXPECT_FALSE(decode_curve(std::string(256, 't') + ";t;t;"));
}

}  // namespace
}  // namespace orvalto::manyvar
