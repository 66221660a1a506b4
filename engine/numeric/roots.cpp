#include "engine/numeric/roots.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/numeric/exact_number.h"
#include "engine/numeric/root_clusters.h"
#include "engine/numeric/root_search.h"

namespace orvalto {
namespace {

constexpr int MAX_LOW_DEGREE = 4;
constexpr int LOW_DEGREE_DECIMALS = 5;
constexpr int HIGH_DEGREE_DECIMALS = 3;
constexpr Extended ROUNDING_LIMIT = 20'000;

// A coefficient has usually been rounded several times before it gets here.
constexpr Extended ROUNDINGS_PER_COEFFICIENT = 8;
// Roots that lie this near to their mean cannot be told apart in any text.
constexpr Extended INVISIBLE_DISTANCE = 2.5e-6L;

// Roots like 1/2 or 3/8 give coefficients that are long and still exact. They show themselves by
// becoming integers when the roots are doubled a few times.
Extended coefficient_error(Polynomial p) {
  constexpr int MAX_DOUBLINGS = 3;
  const int degree = polynomial_degree(p);
  Extended error = rounding_error_of(p);
  for (int i = 0; i < MAX_DOUBLINGS; ++i) {
    for (int k = 0; k < degree; ++k) p[k] = std::ldexp(p[k], degree - k);
    error = std::min(error, rounding_error_of(p));
  }
  return error;
}

// Coefficients come from sums that may cancel, so their errors are measured against the polynomial
// in which nothing cancels: the one with the roots -|root|.
RootNoise coefficient_noise(const std::vector<Root>& roots, Extended rounding_error) {
  Extended scale = 1;
  for (const Root& root : roots) {
    if (root.value != 0.0L) scale = std::min(scale, std::abs(root.value));
  }
  const auto level = [roots, rounding_error](ComplexNumber z) {
    Extended product = ROUNDINGS_PER_COEFFICIENT * rounding_error;
    for (const Root& root : roots) {
      product *= std::pow(std::abs(z) + std::abs(root.value), root.multiplicity);
    }
    return product;
  };
  return {level, INVISIBLE_DISTANCE * scale};
}

}  // namespace

std::vector<Root> distinct_roots(const Polynomial& p) {
  NumericFailureFlag = !std::ranges::all_of(p, [](Extended a) { return std::isfinite(a); });
  const int degree = polynomial_degree(p);
  if (NumericFailureFlag || degree == 0) return {};

  auto roots = search_roots(ExactPolynomial(p.begin(), p.begin() + degree + 1));
  NumericFailureFlag = !roots;
  if (!roots) return {};
  if (const Extended error = coefficient_error(p); error > 0) {
    *roots = join_split_roots(*roots, coefficient_noise(*roots, error));
  }
  sort_roots(*roots, degree);
  return *roots;
}

std::vector<ComplexNumber> polynomial_roots(const Polynomial& p) {
  std::vector<ComplexNumber> shown;
  for (const Root& root : distinct_roots(p)) {
    if (root.value.imag() < 0) continue;
    for (int i = 0; i < root.multiplicity; ++i) {
      shown.push_back(round_root(root.value, polynomial_degree(p)));
      if (root.is_complex()) shown.push_back(std::conj(shown.back()));
    }
  }
  return shown;
}

ComplexNumber round_root(ComplexNumber root, int degree) {
  return round_parts(root, degree <= MAX_LOW_DEGREE ? LOW_DEGREE_DECIMALS : HIGH_DEGREE_DECIMALS);
}

ComplexNumber round_parts(ComplexNumber value, int decimals) {
  const Extended scale = std::pow(10.0L, decimals);
  const auto rounded = [scale](Extended part) {
    return std::abs(part) < ROUNDING_LIMIT ? std::rint(part * scale) / scale : part;
  };
  return {rounded(value.real()), rounded(value.imag())};
}

void sort_roots(std::vector<Root>& roots, int degree) {
  // The rounded parts decide first, so that a tie in what is shown is a tie here too.
  std::ranges::sort(roots, {}, [degree](const Root& root) {
    const ComplexNumber z = root.value;
    const ComplexNumber shown = round_root(z, degree);
    return std::tuple(shown.real(), std::abs(shown.imag()), z.real(), std::abs(z.imag()),
                      -z.imag());
  });
}

}  // namespace orvalto
