#include "chapters/onevar/rational/factors.h"

#include <algorithm>
#include <limits>

#include "kit/text/number_text.h"

namespace orvalto::rational {
namespace {

// Both shrink with roots below 1: 0 and 0.0005 are as different as 0 and 5.
constexpr Extended GROUPING_DISTANCE = 1e-3L;
constexpr Extended SAME_ROOT_DISTANCE = 1e-6L;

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

// A rounded p or q can push a multiple real root a little off the axis.
Root settled(const Root& root, Extended noise) {
  const Extended real = without_noise(root.value.real(), std::abs(root.value), noise);
  if (root.is_complex() && noise > ARITHMETIC_NOISE &&
      are_within(root.value, real, GROUPING_DISTANCE)) {
    return {real, 2 * root.multiplicity};
  }
  return {{real, root.value.imag()}, root.multiplicity};
}

void put_in_order(Factors& factors) {
  std::ranges::stable_sort(factors, {}, [](const Root& root) {
    return root.is_complex() ? std::numeric_limits<Extended>::infinity() : root.value.real();
  });
}

}  // namespace

std::optional<Factorisation> factorise(const Product& polynomial) {
  Factorisation result;
  for (const Polynomial& factor : polynomial.factors) {
    const std::vector<Root> roots = distinct_roots(factor);
    if (NumericFailureFlag) return std::nullopt;
    Factors groups;
    for (const Root& found : roots) {
      if (found.value.imag() < 0) continue;
      const Root root = settled(found, polynomial.noise);
      add_root(result.separate, root, SAME_ROOT_DISTANCE);
      add_root(groups, root, GROUPING_DISTANCE);
    }
    for (const Root& group : groups) add_root(result.grouped, group, SAME_ROOT_DISTANCE);
  }
  put_in_order(result.separate);
  put_in_order(result.grouped);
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
