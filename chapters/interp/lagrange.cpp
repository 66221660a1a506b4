#include "chapters/interp/lagrange.h"

#include <algorithm>
#include <cmath>

#include "chapters/interp/number_style.h"
#include "kit/text/term_text.h"

namespace orvalto::interp {
namespace {

constexpr Extended VALUE_LIMIT = 1e18L;
constexpr Extended TOLERATED_MISS = 0.01L;

Polynomial without_noise(Polynomial coefficients, SortedPoints points) {
  const Extended farthest_x = std::max<Extended>(-points.front().x, points.back().x);
  const Extended noise = noise_level(points);
  Extended power = 1;
  for (Extended& coefficient : coefficients) {
    if (std::fabs(coefficient) * power < noise) coefficient = 0;
    power *= farthest_x;
  }
  return coefficients;
}

Extended miss_of(Polynomial coefficients, const NumberStyle& style, SortedPoints points) {
  for (Extended& coefficient : coefficients) coefficient = style.rounded(coefficient);
  Extended miss = 0;
  for (const DataPoint& point : points) {
    miss = worse_miss(miss, polynomial_value(coefficients, point.x) - point.y);
  }
  return miss;
}

}  // namespace

LagrangePolynomial lagrange_interpolation(SortedPoints all_points) {
  const SortedPoints points = first_points(all_points, MAX_LAGRANGE_POINTS);
  std::vector<Extended> differences;
  for (const DataPoint& point : points) differences.push_back(point.y);
  for (std::size_t order = 1; order < points.size(); ++order) {
    for (std::size_t i = points.size() - 1; i >= order; --i) {
      differences[i] = (differences[i] - differences[i - 1]) / (points[i].x - points[i - order].x);
    }
  }
  return {{points.begin(), points.end()}, differences};
}

std::optional<Extended> lagrange_value(const LagrangePolynomial& polynomial, Extended x) {
  const auto& [points, differences] = polynomial;
  Extended value = differences.back();
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    if (std::fabs(value) + std::fabs(x) >= VALUE_LIMIT) return std::nullopt;
    value = value * (x - points[i].x) + differences[i];
  }
  return value;
}

Polynomial lagrange_coefficients(const LagrangePolynomial& polynomial) {
  const auto& [points, differences] = polynomial;
  Polynomial sum{differences.back()};
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    sum = polynomial_product(sum, {-points[i].x, 1});
    sum.front() += differences[i];
  }
  return sum;
}

std::optional<std::string> lagrange_text(const LagrangePolynomial& polynomial) {
  const Polynomial coefficients =
      without_noise(lagrange_coefficients(polynomial), polynomial.points);
  const auto style = faithful_style(
      polynomial.points, TOLERATED_MISS,
      [&](const NumberStyle& tried) { return miss_of(coefficients, tried, polynomial.points); });
  if (!style) return std::nullopt;
  std::vector<std::string> texts;
  for (const Extended coefficient : coefficients) texts.push_back(style->text(coefficient));
  return polynomial_text(texts);
}

}  // namespace orvalto::interp
