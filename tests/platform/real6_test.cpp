/*
 * Checks six-byte real numbers against known byte strings and at the edges of their precision and
 * range, then rounding to integers and the random numbers. The expected values are exact, so an
 * error in the last bit is enough to fail.
 */
#include "platform/real6.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "platform/random.h"

namespace orvalto {
namespace {

using namespace std::string_literals;

TEST(Real6, HasItsFileBytes) {
  EXPECT_EQ(real6_to_bytes(0), "\0\0\0\0\0\0"s);
  EXPECT_EQ(real6_to_bytes(1), "\x81\0\0\0\0\0"s);
  EXPECT_EQ(real6_to_bytes(2), "\x82\0\0\0\0\0"s);
  EXPECT_EQ(real6_to_bytes(-1), "\x81\0\0\0\0\x80"s);
  // 0.1 is 1.6 * 2^-4: the exponent comes first as 129 - 4 = 0x7d, and the mantissa follows,
  // lowest byte first and without its leading one.
  EXPECT_EQ(real6_to_bytes(0.1L), "\x7d\xcd\xcc\xcc\xcc\x4c"s);
  EXPECT_EQ(real6_from_bytes("\0\1\2\3\4\xff"s), 0);

  std::mt19937 random(1);
  for (int i = 0; i < 10000; ++i) {
    std::string bytes(REAL6_BYTES, 0);
    for (char& byte : bytes) byte = static_cast<char>(random());
    // A zero first byte means the number 0 whatever follows, so such strings cannot come back
    // unchanged.
    if (bytes[0] == 0) continue;
    ASSERT_EQ(real6_to_bytes(real6_from_bytes(bytes)), bytes);
  }
}

TEST(Real6, RoundsOnTheFirstDroppedBit) {
  constexpr Extended ULP = 0x1p-39L;
  for (const Extended sign : {1, -1}) {
    EXPECT_EQ(Real6(sign * (1 + ULP / 2)), sign * (1 + ULP));
    // Just below the tie, where a detour through double would round up.
    EXPECT_EQ(Real6(sign * (1 + ULP / 2 - 0x1p-63L)), sign);
    // Halfway between 2 and the last value below it, so the carry has to run into the exponent.
    EXPECT_EQ(Real6(sign * (2 - ULP / 2)), sign * 2);
  }
}

TEST(Real6, KnowsItsRange) {
  // The smallest positive value is 2^-128, about 2.94e-39.
  EXPECT_EQ(Real6(2.9e-39L), 0);
  EXPECT_GT(Real6(3e-39L), 0);
  EXPECT_TRUE(fits_real6(-1.7e38L));
  // The second value is below 2^127 but nearer to it than to the greatest Real6, 2^127 * (1 -
  // 2^-40), so rounding carries it out of range.
  for (const Extended value : {0x1p127L, 0x1p127L * (1 - 0x1p-42L), -1e4000L, std::nanl("")}) {
    EXPECT_FALSE(fits_real6(value));
    EXPECT_FALSE(fits_real6(Real6(value)));
  }
}

TEST(RoundToInt, TiesGoToEvenAndEveryInputHasAnAnswer) {
  const std::pair<Extended, int> cases[] = {{0.5L, 0},
                                            {1.5L, 2},
                                            {2.5L, 2},
                                            {-2.5L, -2},
                                            {2.51L, 3},
                                            {1e300L, INTEGER_LIMIT},
                                            {-HUGE_VALL, -INTEGER_LIMIT},
                                            {std::nanl(""), -INTEGER_LIMIT}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(round_to_int(value), rounded) << value;
}

TEST(Random, SeedingAgainAndAgainRepeatsNothing) {
  std::set<std::pair<Extended, Extended>> beginnings;
  std::set<int> integers;
  for (int i = 0; i < 10000; ++i) {
    seed_random_from_clock();
    beginnings.emplace(random_unit(), random_unit());
    integers.insert(random_below(3));
  }
  EXPECT_EQ(beginnings.size(), 10000U);
  // Pairs sort by their first member, so the two ends of the set bound the first draw of every
  // pair.
  EXPECT_GE(beginnings.begin()->first, 0);
  EXPECT_LT(beginnings.rbegin()->first, 1);
  EXPECT_EQ(integers, (std::set{0, 1, 2}));
}

}  // namespace
}  // namespace orvalto
