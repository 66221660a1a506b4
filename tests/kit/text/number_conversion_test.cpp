/*
 * Pins down the exact text that numbers are written as, padding and rounding included, and which
 * texts the two parsers accept or refuse.
 */
#include "platform/number_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvalto {
namespace {

TEST(NumberConversion, WritesFixedAndExponentForms) {
  EXPECT_EQ(fixed_text(2.5, 6, 2), "  2.50");
  // Halves round away from zero, and a width that is too small never cuts digits off. A negative
  // value that rounds to zero loses its sign.
  EXPECT_EQ(fixed_text(-2.5, 0, 0), "-3");
  EXPECT_EQ(fixed_text(0.125, 1, 2), "0.13");
  EXPECT_EQ(fixed_text(9.9996, 1, 3), "10.000");
  EXPECT_EQ(fixed_text(-0.004, 5, 2), " 0.00");
  EXPECT_EQ(fixed_text(-1e20L, 1, 1), "-100000000000000000000.0");
  EXPECT_EQ(fixed_text(NAN, 1, 2), UNDEFINED_TEXT);
  EXPECT_EQ(exponent_text(1234567890.123456, 23), " 1.23456789012346E+0009");
  EXPECT_EQ(exponent_text(-9.96e-1000L, 10), "-1.0E-0999");
  EXPECT_EQ(exponent_text(0, 11), " 0.00E+0000");
}

TEST(NumberConversion, ReadsOnlyWholeNumbers) {
  EXPECT_EQ(parse_real("  -1.5e+2"), -150);
  EXPECT_EQ(parse_real("+.5"), 0.5);
  EXPECT_EQ(parse_real("5."), 5);
  // Leading blanks are accepted but a trailing one is not, and a value too large to hold is
  // refused as well.
  for (const char* text : {"", ".", "1 ", "--1", "1,5", "1E", "inf", "nan", "1E9999", "0x10"}) {
    EXPECT_FALSE(parse_real(text)) << text;
  }
  EXPECT_EQ(parse_integer(" -2147483648"), -2147483648);
  EXPECT_EQ(parse_integer("$fF"), 255);
  for (const char* text : {"", "+-1", "1.0", "$", "2147483648", "99999999999"}) {
    EXPECT_FALSE(parse_integer(text)) << text;
  }
}

}  // namespace
}  // namespace orvalto
