/*
 * Integrates with a fixed set of nodes, found as the roots of a Legendre polynomial by Newton's
 * method on the first call and then reused.
 */
#include "engine/numeric/gauss.h"

#include <array>
#include <cmath>
#include <utility>

namespace orvalto {
namespace {

constexpr int POINTS = 16;
constexpr int NEWTON_STEPS = 6;

struct Node {
  Extended place;
  Extended weight;
};

// The value and the slope of the Legendre polynomial of degree POINTS.
std::pair<Extended, Extended> legendre(Extended x) {
  Extended before = 1;
  Extended value = x;
  for (int n = 2; n <= POINTS; ++n) {
    // The new value is computed before exchange stores it, so it still sees both older terms.
    before = std::exchange(value, ((2 * n - 1) * x * value - (n - 1) * before) / n);
  }
  // The slope formula divides by x * x - 1, so x must not be 1 or -1.
  return {value, POINTS * (x * value - before) / (x * x - 1)};
}

// Those between 0 and 1; the others are their mirror images.
std::array<Node, POINTS / 2> positive_nodes() {
  std::array<Node, POINTS / 2> nodes{};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Extended x = std::cos(PI * (i + 0.75L) / (POINTS + 0.5L));
    for (int step = 0; step < NEWTON_STEPS; ++step) {
      const auto [value, slope] = legendre(x);
      x -= value / slope;
    }
    const Extended slope = legendre(x).second;
    nodes[i] = {x, 2 / ((1 - x * x) * slope * slope)};
  }
  return nodes;
}

}  // namespace

Extended gauss_integral(const std::function<Extended(Extended)>& f, Extended a, Extended b) {
  static const auto nodes = positive_nodes();
  const Extended middle = (a + b) / 2;
  // Negative when b is less than a, which gives the integral its sign; the nodes still fall inside
  // the interval.
  const Extended half = (b - a) / 2;
  Extended sum = 0;
  for (const auto& [place, weight] : nodes) {
    sum += weight * (f(middle - half * place) + f(middle + half * place));
  }
  return half * sum;
}

}  // namespace orvalto
