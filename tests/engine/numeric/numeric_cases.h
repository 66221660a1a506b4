// Seeded random problems for the numeric tests.
#pragma once

#include <random>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto {

// Draws repeatable cases: the standard fixes the output of mt19937 for a seed, and a plain
// remainder avoids library distributions. An extra draw changes all the cases after it.
class Dice {
 public:
  explicit Dice(unsigned seed) : generator_(seed) {}

  // Both ends are included, and low must not exceed high.
  int between(int low, int high) { return low + static_cast<int>(generator_() % (high - low + 1)); }

  // Entries from -limit to limit, divided by `denominator`.
  RealMatrix matrix(int rows, int columns, int limit, Extended denominator = 1) {
    RealMatrix result(rows, columns);
    for (Extended& entry : result.entries()) entry = between(-limit, limit) / denominator;
    return result;
  }

 private:
  std::mt19937 generator_;
};

template <class Numbers>
Extended largest_difference(const Numbers& a, const Numbers& b) {
  // Different lengths count as infinitely far apart.
  Extended largest = a.size() == b.size() ? 0 : INFINITY;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const Extended difference = std::abs(a[i] - b[i]);
    // A NaN could slip through std::max, so it becomes infinity.
    largest = std::isnan(difference) ? INFINITY : std::max(largest, difference);
  }
  return largest;
}

}  // namespace orvalto
