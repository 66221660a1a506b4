#include "engine/numeric/closed_forms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvalto {
namespace {

using Roots = std::vector<ComplexNumber>;

Roots shifted(Roots roots, Extended shift) {
  for (ComplexNumber& root : roots) root += shift;
  return roots;
}

// z^2 + a z + b
Roots solve_quadratic(Extended a, Extended b) {
  const ComplexNumber root = std::sqrt(ComplexNumber(a * a / 4 - b));
  return shifted({root, -root}, -a / 2);
}

// z^3 + a z^2 + b z + c, by Cardano's formula or, for three real roots, its trigonometric form.
Roots solve_cubic(Extended a, Extended b, Extended c) {
  const Extended p = b - a * a / 3;
  const Extended q = 2 * a * a * a / 27 - a * b / 3 + c;
  const Extended discriminant = p * p * p / 27 + q * q / 4;
  if (discriminant >= 0) {
    const Extended u = std::cbrt(-q / 2 + std::sqrt(discriminant));
    const Extended v = std::cbrt(-q / 2 - std::sqrt(discriminant));
    const ComplexNumber pair(-(u + v) / 2, (u - v) / 2 * std::numbers::sqrt3_v<Extended>);
    return shifted({u + v, pair, std::conj(pair)}, -a / 3);
  }
  const Extended r = std::sqrt(-p * p * p / 27);
  const Extended angle = std::acos(std::clamp(-q / 2 / r, -1.0L, 1.0L)) / 3;
  Roots roots;
  for (int k = 0; k < 3; ++k)
    roots.emplace_back(2 * std::cbrt(r) * std::cos(angle + 2 * k * PI / 3));
  return shifted(roots, -a / 3);
}

// z^4 + a z^3 + b z^2 + c z + d, from the square roots of the roots of its resolvent cubic.
Roots solve_quartic(Extended a, Extended b, Extended c, Extended d) {
  const Extended q = a * a * a / 8 - a * b / 2 + c;
  Roots h = solve_cubic(-0.75L * a * a + 2 * b,
                        0.1875L * a * a * a * a - a * a * b + b * b + a * c - 4 * d, -q * q);
  for (ComplexNumber& half_root : h) half_root = std::sqrt(half_root) / 2.0L;
  // The three square roots must be chosen so that their product is -q.
  if ((h[0] * h[1] * h[2]).real() * q > 0) h[0] = -h[0];
  return shifted({h[0] + h[1] + h[2], h[0] - h[1] - h[2], h[1] - h[0] - h[2], h[2] - h[0] - h[1]},
                 -a / 4);
}

}  // namespace

std::vector<ComplexNumber> closed_form_roots(const Polynomial& monic) {
  switch (polynomial_degree(monic)) {
    case 1: return {-monic[0]};
    case 2: return solve_quadratic(monic[1], monic[0]);
    case 3: return solve_cubic(monic[2], monic[1], monic[0]);
    case 4: return solve_quartic(monic[3], monic[2], monic[1], monic[0]);
    default: return {};
  }
}

}  // namespace orvalto
