#include "chapters/onevar/rational/factors.h"

#include <algorithm>
#include <limits>

#include "kit/text/number_text.h"

namespace orvalto::rational {
namespace {

// Roots of two typed factors are one when they agree this well; more loosely when a stored p, q or
// π went into them. The distance shrinks with roots below 1: 0 and 1e-13 are as different as 0
// and 1.
constexpr Extended SAME_ROOT_DISTANCE = 1e-12L;
constexpr Extended NOISE_TO_DISTANCE = 100;

// A point that the user types is a Real6, and misses the root that it means by this much.
constexpr Extended TYPED_POINT_ERROR = 1e-11L;

bool are_within(ComplexNumber a, ComplexNumber b, Extended distance) {
  return std::abs(a - b) <= distance * std::min(1.0L, std::abs(a));
}

void add_root(Factors& factors, const Root& root, Extended distance) {
  const auto known = std::ranges::find_if(factors, [&](const Root& other) {
    return other.is_complex() == root.is_complex() && are_within(other.value, root.value, distance);
  });
  if (known == factors.end()) {
    factors.push_back(root);
    return;
  }
  known->multiplicity += root.multiplicity;
  known->value += (root.value - known->value) * (Extended(root.multiplicity) / known->multiplicity);
}

// Only a part that is mere noise is dropped; whether close roots are one is the root finder's
// decision.
Root settled(const Root& root, Extended noise) {
  const Extended real = without_noise(root.value.real(), std::abs(root.value), noise);
  return {{real, root.value.imag()}, root.multiplicity};
}

void put_in_order(Factors& factors) {
  std::ranges::stable_sort(factors, {}, [](const Root& root) {
    return root.is_complex() ? std::numeric_limits<Extended>::infinity() : root.value.real();
  });
}

}  // namespace

std::optional<Factorisation> factorise(const Product& polynomial) {
  // The root finder judges the digits of the coefficients; it is told what a stored p, q or π
  // makes of them.
  const Extended stored_error = polynomial.noise > ARITHMETIC_NOISE ? polynomial.noise : 0;
  const Extended same_root = std::max(SAME_ROOT_DISTANCE, NOISE_TO_DISTANCE * stored_error);
  Factorisation result;
  for (std::size_t i = 0; i < polynomial.factors.size(); ++i) {
    // A factor of typed decimals is known without rounding, and so are its roots.
    const bool is_exact = i < polynomial.exact_factors.size() && polynomial.exact_factors[i];
    const std::vector<Root> roots =
        is_exact ? exact_roots(without_top_zeros(*polynomial.exact_factors[i]).scaled)
                 : distinct_roots(polynomial.factors[i], stored_error);
    if (NumericFailureFlag) return std::nullopt;
    for (const Root& found : roots) {
      if (found.value.imag() < 0) continue;
      add_root(result.separate, settled(found, polynomial.noise), same_root);
    }
  }
  put_in_order(result.separate);
  return result;
}

Polynomial factor_polynomial(const Root& root) {
  if (root.is_complex()) return {std::norm(root.value), -2 * root.value.real(), 1};
  return {-root.value.real(), 1};
}

std::vector<ComplexNumber> all_roots(const Root& factor) {
  std::vector<ComplexNumber> roots;
  for (int i = 0; i < factor.multiplicity; ++i) {
    roots.push_back(factor.value);
    if (factor.is_complex()) roots.push_back(std::conj(factor.value));
  }
  return roots;
}

Extended factors_value(const Factors& factors, Extended x) {
  Extended product = 1;
  for (const Root& root : factors) {
    const Extended value = root.is_complex() ? std::norm(x - root.value) : x - root.value.real();
    product *= std::pow(value, root.multiplicity);
  }
  return product;
}

Extended distance_to_roots(const Factors& factors, Extended x) {
  Extended least = std::numeric_limits<Extended>::infinity();
  for (const Root& root : factors) least = std::min(least, std::abs(root.value - x));
  return least;
}

bool has_real_root_in(const Factors& factors, Extended a, Extended b, Extended margin) {
  return std::ranges::any_of(factors, [=](const Root& root) {
    const Extended x = root.value.real();
    const Extended reach = margin + TYPED_POINT_ERROR * std::abs(x);
    return !root.is_complex() && in_range(std::min(a, b) - reach, std::max(a, b) + reach, x);
  });
}

}  // namespace orvalto::rational
