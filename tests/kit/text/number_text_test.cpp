/*
 * Compares the displayed forms of numbers with fixed tables, then checks the general form against
 * 50,000 pseudo-random values. Formatted numbers come back in the program's code page, so the
 * tables are compared after conversion to UTF-8. Axis labels and the reading of 16-bit integers
 * have rules of their own.
 */
#include "kit/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/text.h"

namespace orvalto {
namespace {

using Cases = std::vector<std::pair<Extended, std::string>>;

void expect_formatted(const Cases& cases) {
  for (const auto& [value, text] : cases) EXPECT_EQ(to_utf8(format_number(value)), text);
}

TEST(NumberText, ChoosesTheFormBySize) {
  // Surplus digits in the exponent form are cut off, not rounded: 2.345678912e9 gives 2.345678E9,
  // where rounding would end in 9. Whole numbers are written out below 2e9.
  expect_formatted({{-5e-12, "0"},
                    {2e-6, "2E-6"},
                    {Real6(3e-6), "3E-6"},
                    {Real6(7e-9), "7E-9"},
                    {1.00001e-5, "0.00001"},
                    {2e9, "2E9"},
                    {1999999999, "1999999999"},
                    {-1234567890, "-1234567890"},
                    {2.9999999, "3"},
                    {1.000002, "1.0"},
                    {-0.004, "-0.004"},
                    {0.00123456, "0.00123"},
                    {0.1, "0.1"},
                    {12345.678901, "12345.6789"},
                    {123456789.5, "123456789.5"},
                    {2.345678912e9, "2.345678E9"},
                    {-1.23456789e-10, "-1.234E-10"},
                    {1.5e300, "1.5E300"},
                    {INFINITY, "undefined"},
                    {NAN, "undefined"}});
}

TEST(NumberText, KnowsExactFormsOfPlainDecimalsOnly) {
  // A value need only be close to an exact form, as 0.3334 is to 1/3. The mantissa of an exponent
  // form is never replaced, so 1.4142135e10 does not become a multiple of √2.
  expect_formatted({{1.414213, "√2"},
                    {-0.5, "-1/2"},
                    {0.5773, "1/√3"},
                    {PI, "π"},
                    {0.3334, "1/3"},
                    {std::sqrt(24), "2*√6"},
                    {5.0 / 7, "5/7"},
                    {1.4142135e10, "1.41421E10"},
                    {1.333e-7, "1.333E-7"},
                    {-1.047e12, "-1.047E12"}});
}

TEST(NumberText, WhatIsShownIsNearTheValue) {
  std::mt19937 random(1);
  // The lower bound keeps values near 1.3e-11 and above, clear of the tiny ones shown as "0".
  std::uniform_real_distribution<double> exponent(-10.9, 45);
  for (int round = 0; round < 50'000; ++round) {
    const double value = std::pow(10, exponent(random)) * (round % 2 == 0 ? 1 : -1);
    const std::string text = format_number(value);
    // stod would stop at the slash and read "1/3" as 1, so exact forms are skipped.
    if (text.find_first_of("/√π"_cp) != std::string::npos) continue;
    const double tolerance = std::fabs(value) * (contains(text, 'E') ? 1e-3 : 2e-7);
    // Plain decimals also need an absolute allowance: 0.00123456 is shown as 0.00123, which is off
    // by 4.56e-6.
    ASSERT_NEAR(std::stod(text), value, tolerance + (contains(text, 'E') ? 0 : 6e-6)) << text;
  }
}

TEST(NumberText, LabelsAxes) {
  // Small values keep one rounded digit, and a carry raises the exponent: 9.6e-7 rounds to
  // 10*10^-7, written 1*10^-6. Unlike format_number, which still shows 1.5e300, the label for 1e39
  // is "undefined".
  const Cases cases{{0, "0"},
                    {-1e-12, "0"},
                    {0.25, "0.25"},
                    {100, "100"},
                    {-12.004, "-12"},
                    {0.05, "0.05"},
                    {0.0005, "0.0005"},
                    {0.000002, "2*10^-6"},
                    {-0.0000057, "-6*10^-6"},
                    {1.23e-7, "1*10^-7"},
                    {9.6e-7, "1*10^-6"},
                    {0x1p60, " 1.15292150460685E+0018"},
                    {1e39, "undefined"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(format_axis_number(value), text);
}

TEST(NumberText, ReadsSixteenBitIntegers) {
  // Starts as true so that the first good text proves that success clears the flag; the second
  // loop presets false for the opposite reason.
  bool failed = true;
  for (const auto& [value, text] : Cases{{12, " 1 2 "}, {-32768, "-32768"}, {1000, "+1E3"}}) {
    EXPECT_EQ(text_to_int(text, failed), value);
    EXPECT_FALSE(failed) << text;
  }
  for (const char* text : {"32768", "12.0", "1,5", "abc", "", "1E99"}) {
    failed = false;
    EXPECT_EQ(text_to_int(text, failed), 0);
    EXPECT_TRUE(failed) << text;
  }
}

}  // namespace
}  // namespace orvalto
