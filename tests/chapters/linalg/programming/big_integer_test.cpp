/*
 * Holds BigInteger against the compiler's own 128-bit integers, then against the laws of
 * arithmetic where those are too short. Both tests draw their numbers from RandomIntegers, whose
 * fixed seed makes a failing run come back under the same number. The first test computes each
 * result a second time with built-in operators, gcd_of or bits_of; the second builds longer
 * numbers as products, so that quotients and remainders are known beforehand.
 */
#include "tests/chapters/linalg/big_integer.h"

#include <gtest/gtest.h>

#include <random>

namespace orvalto::linalg {
namespace {

using Wide = __int128_t;

// Built-in integers of every length up to the given number of bits, either sign.
class RandomIntegers {
 public:
  Wide draw(int most_bits) {
    const int bits = std::uniform_int_distribution(0, most_bits)(random_);
    auto value = static_cast<unsigned __int128>(random_()) << 64 | random_();
    // A shift by all 128 bits is undefined, so 0 bits is a case apart; 3 bits shift by 125 and
    // leave 0 to 7.
    value = bits == 0 ? 0 : value >> (128 - bits);
    return random_() % 2 == 0 ? static_cast<Wide>(value) : -static_cast<Wide>(value);
  }

 private:
  std::mt19937_64 random_{7};
};

Wide gcd_of(Wide a, Wide b) {
  while (b != 0) a = std::exchange(b, a % b);
  // A remainder takes the sign of the dividend, so the loop can end below zero: 4 and -2 end with
  // a = -2.
  return a < 0 ? -a : a;
}

int bits_of(Wide value) {
  int bits = 0;
  for (auto magnitude = static_cast<unsigned __int128>(value < 0 ? -value : value); magnitude != 0;
       magnitude >>= 1) {
    ++bits;
  }
  return bits;
}

TEST(BigInteger, AgreesWithBuiltInIntegers) {
  RandomIntegers random;
  for (int run = 0; run < 5000; ++run) {
    // Below 2^126 in size, two numbers have a sum and a difference below 2^127, and 62-bit factors
    // a product below 2^124, so the built-in side does not overflow.
    const Wide a = random.draw(126);
    const Wide b = random.draw(run % 2 == 0 ? 126 : 40);
    const Wide c = random.draw(62);
    const Wide d = random.draw(62);
    const BigInteger big_a(a);
    const BigInteger big_b(b);
    ASSERT_EQ(big_a + big_b, BigInteger(a + b)) << run;
    ASSERT_EQ(big_a - big_b, BigInteger(a - b)) << run;
    ASSERT_EQ(BigInteger(c) * BigInteger(d), BigInteger(c * d)) << run;
    ASSERT_EQ(big_a <=> big_b, a <=> b) << run;
    ASSERT_EQ(big_a.sign(), (a > 0) - (a < 0)) << run;
    ASSERT_EQ(big_a.bits(), bits_of(a)) << run;
    ASSERT_EQ(gcd(big_a, big_b), BigInteger(gcd_of(a, b))) << run;
    if (b == 0) continue;
    ASSERT_EQ(big_a / big_b, BigInteger(a / b)) << run;
    ASSERT_EQ(big_a % big_b, BigInteger(a % b)) << run;
  }
}

// Beyond 128 bits, products undo each other and the remainder is what was added.
TEST(BigInteger, DividesWhatItMultiplied) {
  RandomIntegers random;
  for (int run = 0; run < 2000; ++run) {
    const BigInteger a = BigInteger(random.draw(126)) * BigInteger(random.draw(126)) + 1;
    BigInteger b = BigInteger(random.draw(126)) * BigInteger(random.draw(64));
    if (b.sign() == 0) b = BigInteger::power_of_two(run % 200);
    const BigInteger remainder = (b.sign() < 0 ? -b : b) - 1;
    const BigInteger product = a * b;
    ASSERT_EQ(product / b, a) << run;
    ASSERT_EQ(product % a, BigInteger()) << run;
    // b and b + 1 have no common factor, so the gcd of the two products is a without its sign.
    ASSERT_EQ(gcd(product, a * (b + 1)), a.sign() < 0 ? -a : a) << run;
    // Division cuts towards zero, so the added remainder comes back only from a positive product:
    // for b = -5, 10 + 4 leaves 4, but -10 + 4 leaves -1.
    if (product.sign() > 0) {
      ASSERT_EQ((product + remainder) % b, remainder) << run;
    }
  }
  EXPECT_EQ(BigInteger::power_of_two(100).value(), 0x1p100L);
  EXPECT_EQ((-BigInteger::power_of_two(64) * 3).value(), -0x3p64L);
  EXPECT_THROW(BigInteger(1) / BigInteger(), std::domain_error);
}

}  // namespace
}  // namespace orvalto::linalg
