// With g^m one factor of the denominator and h the function without it, h is written in powers of
// g; the first m coefficients are the numerators over g^m ... g. They come from the divided
// differences of h at the roots of g^m. The first of these is the cover-up rule, and no system of
// equations has to be solved for the others.
#include "chapters/onevar/rational/partial_fractions.h"

#include <algorithm>
#include <utility>

namespace orvalto::rational {
namespace {

// A coefficient may be off by less than the last decimal shown, or the last digit of the largest.
constexpr Extended ALLOWED_ERROR = 5e-5L;
constexpr Extended ALLOWED_RELATIVE_ERROR = 1e-9L;

struct Difference {
  ComplexNumber value;
  Extended size = 0;  // of the terms that it came from; its error is a share of this
};

// Entry k is the divided difference of a function at the nodes 0 to k.
using Differences = std::vector<Difference>;
using Nodes = std::vector<ComplexNumber>;

// Those of a polynomial at the nodes from `first` on, by Horner's scheme: a multiplication by x
// also passes each difference on to the next.
Differences differences_of(const Polynomial& p, const Nodes& nodes, std::size_t first) {
  Differences result(nodes.size());
  for (auto coefficient = p.rbegin(); coefficient != p.rend(); ++coefficient) {
    Difference before{*coefficient, std::abs(*coefficient)};
    for (std::size_t k = first; k < nodes.size(); ++k) {
      const Difference next{nodes[k] * result[k].value + before.value,
                            std::abs(nodes[k]) * result[k].size + before.size};
      before = std::exchange(result[k], next);
    }
  }
  return result;
}

// By Leibniz's rule for products.
Differences times_polynomial(const Differences& h, const Polynomial& p, const Nodes& nodes) {
  Differences result(h.size());
  for (std::size_t j = 0; j < h.size(); ++j) {
    const Differences of_p = differences_of(p, nodes, j);
    for (std::size_t k = j; k < h.size(); ++k) {
      result[k].value += h[j].value * of_p[k].value;
      result[k].size += h[j].size * std::abs(of_p[k].value) + std::abs(h[j].value) * of_p[k].size;
    }
  }
  return result;
}

// By x - root.
void divide(Differences& h, ComplexNumber root, const Nodes& nodes) {
  Difference before;
  for (std::size_t k = 0; k < h.size(); ++k) {
    const ComplexNumber distance = nodes[k] - root;
    h[k] = {(h[k].value - before.value) / distance, (h[k].size + before.size) / std::abs(distance)};
    before = h[k];
  }
}

Differences covered_function(const Product& numerator, Extended leading, const Factors& factors,
                             const Root& covered) {
  const Nodes nodes = all_roots(covered);
  Differences h(nodes.size());
  h.front() = {numerator.scale / leading, std::abs(numerator.scale / leading)};
  for (const Polynomial& factor : numerator.factors) h = times_polynomial(h, factor, nodes);
  for (const Root& other : factors) {
    if (&other == &covered) continue;
    for (const ComplexNumber root : all_roots(other)) divide(h, root, nodes);
  }
  return h;
}

// The differences a and b of a complex pair z stand for a + b*(x-z), which is real.
void write_as_real_polynomials(Differences& h, ComplexNumber z) {
  for (std::size_t k = 0; k < h.size(); k += 2) {
    h[k] = {h[k].value - h[k + 1].value * z, h[k].size + h[k + 1].size * std::abs(z)};
  }
}

Terms fractions_of(const Differences& h, const Root& factor, Extended noise) {
  const Polynomial base = factor_polynomial(factor);
  const std::size_t width = base.size() - 1;
  Terms fractions;
  for (int power = 1; power <= factor.multiplicity; ++power) {
    Polynomial coefficient;
    for (std::size_t k = 0; k < width; ++k) {
      const Difference& entry = h[h.size() - power * width + k];
      coefficient.push_back(without_noise(entry.value.real(), entry.size, noise));
    }
    fractions.push_back({TermKind::Fraction, coefficient, base, power});
  }
  return fractions;
}

Polynomial scaled(const Polynomial& p, Extended factor) {
  return polynomial_sum({}, p, factor);
}

}  // namespace

Division divide_polynomials(const Product& numerator, const Product& denominator) {
  const Extended factor = 1 / denominator.leading_coefficient();
  Polynomial divisor = scaled(denominator.expanded(), factor);
  divisor.back() = 1;
  const PolynomialDivision division =
      polynomial_division(scaled(numerator.expanded(), factor), divisor);

  // The same division with signs that let nothing cancel.
  Polynomial adding_divisor = scaled(magnitudes(divisor), -1);
  adding_divisor.back() = 1;
  const PolynomialDivision sizes =
      polynomial_division(scaled(numerator.sizes(), std::abs(factor)), adding_divisor);

  const Extended noise = std::max(numerator.noise, denominator.noise);
  return {without_noise(division.quotient, sizes.quotient, noise),
          without_noise(division.remainder, sizes.remainder, noise), divisor};
}

std::optional<std::vector<FactorFractions>> partial_fraction_coefficients(
    const Product& numerator, const Product& denominator, const Factors& factors) {
  const Extended noise = std::max(numerator.noise, denominator.noise);
  std::vector<FactorFractions> result;
  Extended largest = 0;
  Extended error = 0;
  for (const Root& factor : factors) {
    Differences h = covered_function(numerator, denominator.leading_coefficient(), factors, factor);
    if (factor.is_complex()) write_as_real_polynomials(h, factor.value);
    for (const Difference& entry : h) {
      largest = std::max(largest, std::abs(entry.value));
      error = std::max(error, ARITHMETIC_NOISE * entry.size);
    }
    result.push_back({factor.value, fractions_of(h, factor, noise)});
  }
  if (error > std::max(ALLOWED_ERROR, ALLOWED_RELATIVE_ERROR * largest)) return std::nullopt;
  return result;
}

}  // namespace orvalto::rational
