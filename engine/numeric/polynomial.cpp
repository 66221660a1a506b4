/*
 * Evaluates, adds, multiplies and divides polynomials entry by entry. Only the division looks for
 * the true degrees; the other operations work on the full length of the vectors.
 */
#include "engine/numeric/polynomial.h"

#include <algorithm>
#include <utility>

namespace orvalto {

int polynomial_degree(const Polynomial& p) {
  int degree = std::max(static_cast<int>(p.size()) - 1, 0);
  while (degree > 0 && p[degree] == 0) --degree;
  return degree;
}

Extended polynomial_value(const Polynomial& p, Extended x) {
  Extended value = 0;
  for (auto coefficient = p.rbegin(); coefficient != p.rend(); ++coefficient) {
    value = value * x + *coefficient;
  }
  return value;
}

Polynomial polynomial_sum(Polynomial p, const Polynomial& q, Extended factor) {
  p.resize(std::max(p.size(), q.size()));
  for (std::size_t k = 0; k < q.size(); ++k) p[k] += factor * q[k];
  return p;
}

Polynomial polynomial_product(const Polynomial& p, const Polynomial& q) {
  if (p.empty() || q.empty()) return {};
  Polynomial product(p.size() + q.size() - 1);
  for (std::size_t i = 0; i < p.size(); ++i) {
    for (std::size_t j = 0; j < q.size(); ++j) product[i + j] += p[i] * q[j];
  }
  return product;
}

PolynomialDivision polynomial_division(Polynomial dividend, const Polynomial& divisor) {
  const int degree = polynomial_degree(divisor);
  const int excess = polynomial_degree(dividend) - degree;
  dividend.resize(degree + excess + 1);
  Polynomial quotient(std::max(excess + 1, 0));
  for (int k = excess; k >= 0; --k) {
    // Dividing x^2 + 3x + 5 by x + 1 gives 1 for k = 1, which turns the 3 into 2, then 2 for k =
    // 0, which turns the 5 into 3: quotient x + 2, remainder 3.
    quotient[k] = dividend[k + degree] / divisor[degree];
    for (int j = 0; j < degree; ++j) dividend[k + j] -= quotient[k] * divisor[j];
  }
  // Drops the eliminated upper entries. A dividend of lower degree is padded with zeros instead,
  // and its quotient is empty.
  dividend.resize(degree);
  return {std::move(quotient), std::move(dividend)};
}

}  // namespace orvalto
