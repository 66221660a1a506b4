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

// A coefficient has usually been rounded several times before it gets here. Multiplied out in
// extended precision, a product of up to 15 factors with a multiple root misses it, in value and
// in derivatives, by up to about 1.4 units of the last place of the sum of its terms; distinct
// roots 0.001 apart are farther off than two units in all but about one case in a thousand.
constexpr Extended ROUNDINGS_PER_COEFFICIENT = 2;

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
// in which nothing cancels: the one with the roots -|root|. Its derivatives bound those of the
// error.
RootNoise coefficient_noise(const std::vector<Root>& roots, Extended leading,
                            Extended rounding_error) {
  Polynomial sizes{ROUNDINGS_PER_COEFFICIENT * rounding_error * std::abs(leading)};
  for (const Root& root : roots) {
    for (int i = 0; i < root.multiplicity; ++i) {
      sizes = polynomial_product(sizes, {std::abs(root.value), 1});
    }
  }
  const auto level = [sizes](ComplexNumber z, int order) {
    Polynomial derivative = sizes;
    for (int k = 0; k < order; ++k) {
      for (std::size_t j = 1; j < derivative.size(); ++j) derivative[j - 1] = j * derivative[j];
      derivative.pop_back();
    }
    return polynomial_value(derivative, std::abs(z));
  };
  return {level};
}

}  // namespace

std::vector<Root> distinct_roots(const Polynomial& p) {
  return distinct_roots(p, 0);
}

std::vector<Root> distinct_roots(const Polynomial& p, Extended least_error) {
  NumericFailureFlag = !std::ranges::all_of(p, [](Extended a) { return std::isfinite(a); });
  const int degree = polynomial_degree(p);
  if (NumericFailureFlag || degree == 0) return {};

  const ExactPolynomial exact(p.begin(), p.begin() + degree + 1);
  auto roots = search_roots(exact);
  NumericFailureFlag = !roots;
  if (!roots) return {};
  if (const Extended error = std::max(coefficient_error(p), least_error); error > 0) {
    *roots = join_split_roots(exact, *roots, coefficient_noise(*roots, p[degree], error));
  }
  sort_roots(*roots, degree);
  return *roots;
}

std::vector<Root> exact_roots(const ExactPolynomial& p) {
  const auto top = std::ranges::find_if_not(p.rbegin(), p.rend(), &ExactNumber::is_zero);
  const int degree = static_cast<int>(p.rend() - top) - 1;
  NumericFailureFlag = false;
  if (degree <= 0) return {};
  auto roots = search_roots(ExactPolynomial(p.begin(), p.begin() + degree + 1));
  NumericFailureFlag = !roots;
  if (!roots) return {};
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
