#include "chapters/onevar/rational/rounding.h"

#include <algorithm>
#include <limits>

namespace orvalto::rational {
namespace {

constexpr int MAX_DIGITS = 12;
constexpr int MAX_DECIMALS = 38;

// Half a unit of the last place, and a little for a value that lies on the tie.
constexpr Extended ROUNDING_ERROR = 0.5001L;

// Before the point; 0 or less for a value below 1.
int whole_digits(Extended value) {
  return value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::abs(value)))) + 1;
}

// To the nearest other root, the conjugate included. A lone root is measured from 0.
Extended distance_to_neighbour(const Factors& factors, const Root& root) {
  Extended least =
      root.is_complex() ? 2 * root.value.imag() : std::numeric_limits<Extended>::infinity();
  for (const Root& other : factors) {
    if (&other != &root) least = std::min(least, std::abs(other.value - root.value));
  }
  return std::isfinite(least) ? least : std::abs(root.value);
}

}  // namespace

ShownNumber Rounding::show(Extended value) const {
  const int whole = whole_digits(value);
  const int places = std::min(
      {decimals, std::max(digits, std::min(whole, MAX_DIGITS)) - whole, held_digits - whole});
  const Extended scale = std::pow(10.0L, places);
  const Extended rounded = std::rint(value * scale) / scale;

  ShownNumber usual = shown_number(rounded);
  if (std::abs(usual.value - value) * scale <= ROUNDING_ERROR) return usual;
  return {formula_number(rounded, std::min(MAX_DIGITS, held_digits)), rounded};
}

Polynomial Rounding::shown_values(Polynomial p) const {
  for (Extended& coefficient : p) coefficient = show(coefficient).value;
  return p;
}

Rounding Rounding::finer() const {
  return {decimals + 1, std::min(digits + 1, MAX_DIGITS), held_digits};
}

int held_digits(Extended relative_error) {
  if (relative_error == 0) return ALL_DIGITS;
  // An error that could not be measured (infinite, or no number) leaves the fewest digits.
  const Extended digits = std::floor(-std::log10(relative_error));
  if (!(digits >= 1)) return 1;
  return static_cast<int>(std::min(digits, Extended{ALL_DIGITS}));
}

Rounding result_rounding(int denominator_degree) {
  return {.decimals = denominator_degree < 5 ? 4 : 3};
}

Rounding coefficient_rounding(Extended coefficient) {
  constexpr Extended SMALL = 1e-3L;
  return {.decimals = std::abs(coefficient) < SMALL ? 6 - whole_digits(coefficient) : 5};
}

Rounding refined_until(Rounding usual, const std::function<bool(Rounding)>& faithful) {
  if (faithful(usual)) return usual;
  Rounding rounding = usual.finer();
  while (rounding.decimals < MAX_DECIMALS && !faithful(rounding)) rounding = rounding.finer();
  return rounding.finer();
}

std::vector<Extended> probe_points(const Factors& factors) {
  std::vector<Extended> points;
  for (const Root& root : factors) {
    const Extended near = distance_to_neighbour(factors, root) / 2;
    const Extended far = std::max(near, 1.0L);
    // Beside a complex pair the middle counts too: there its arctangent turns fastest.
    for (const Extended offset : {0.0L, near, far, 2 * far, 4 * far}) {
      for (const Extended x : {root.value.real() - offset, root.value.real() + offset}) {
        if (distance_to_roots(factors, x) > std::min(offset, far) / 2) points.push_back(x);
      }
    }
  }
  return points;
}

}  // namespace orvalto::rational
