#include "engine/numeric/characteristic.h"

#include <algorithm>
#include <random>

namespace orvalto {
namespace {

using ExactMatrix = Matrix<ExactNumber>;

// The noise is measured by shaking the entries. One trial may by chance change little, so there
// are several, and they shake harder than rounding does.
constexpr int NOISE_TRIALS = 3;
constexpr Extended SHAKE = 32 * REAL6_ROUNDING;

ExactMatrix exact_product(const ExactMatrix& left, const ExactMatrix& right) {
  const int n = left.rows();
  ExactMatrix product(n, n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k < n; ++k) product(i, j).add_product(left(i, k), right(k, j));
    }
  }
  return product;
}

ExactNumber trace_of_product(const ExactMatrix& left, const ExactMatrix& right) {
  ExactNumber trace;
  for (int i = 0; i < left.rows(); ++i) {
    for (int j = 0; j < left.rows(); ++j) trace.add_product(left(i, j), right(j, i));
  }
  return trace;
}

// Entry k is the trace of A^k, for k up to n.
std::vector<ExactNumber> traces_of_powers(const ExactMatrix& matrix) {
  const int n = matrix.rows();
  std::vector<ExactMatrix> powers{ExactMatrix::unit(n), matrix};
  for (int k = 2; k <= (n + 1) / 2; ++k) powers.push_back(exact_product(powers[1], powers[k - 1]));

  std::vector<ExactNumber> traces;
  for (int k = 0; k <= n; ++k) traces.push_back(trace_of_product(powers[k / 2], powers[k - k / 2]));
  return traces;
}

// from * (from + 1) * ... * to
Extended rising_product(int from, int to) {
  Extended product = 1;
  for (int factor = from; factor <= to; ++factor) product *= factor;
  return product;
}

}  // namespace

// Newton's identities, k*p(k) = -(s(1)*p(k-1) + ... + s(k)*p(0)), written for k!*p(k).
ExactPolynomial scaled_characteristic_polynomial(const RealMatrix& matrix) {
  ExactMatrix exact(matrix.rows(), matrix.columns());
  std::ranges::transform(matrix.entries(), exact.entries().begin(),
                         [](Extended entry) { return ExactNumber(entry); });
  return scaled_characteristic_polynomial(exact);
}

ExactPolynomial scaled_characteristic_polynomial(const ExactMatrix& matrix) {
  const int n = matrix.rows();
  const std::vector<ExactNumber> traces = traces_of_powers(matrix);
  std::vector<ExactNumber> scaled(n + 1);
  scaled[0] = ExactNumber(1);
  for (int k = 1; k <= n; ++k) {
    for (int j = 1; j <= k; ++j) {
      scaled[k].add_product(traces[j] * ExactNumber(-rising_product(k - j + 1, k - 1)),
                            scaled[k - j]);
    }
  }
  ExactPolynomial result;
  for (int k = n; k >= 0; --k) result.push_back(scaled[k] * ExactNumber(rising_product(k + 1, n)));
  return result;
}

std::function<Extended(ComplexNumber, int)> characteristic_noise(
    const RealMatrix& matrix, const ExactPolynomial& characteristic) {
  // Always the same numbers, so that a matrix always gets the same answer.
  std::minstd_rand generator;
  std::vector<std::vector<ExactPolynomial>> changes;
  for (int trial = 0; trial < NOISE_TRIALS; ++trial) {
    RealMatrix shaken = matrix;
    for (Extended& entry : shaken.entries()) {
      entry *= 1 + SHAKE * (2.0L * generator() / std::minstd_rand::max() - 1);
    }
    ExactPolynomial change = scaled_characteristic_polynomial(shaken);
    for (std::size_t k = 0; k < change.size(); ++k) {
      change[k].add_product(ExactNumber(-1), characteristic[k]);
    }
    // The change and its derivatives.
    std::vector<ExactPolynomial>& derivatives = changes.emplace_back(1, change);
    while (derivatives.back().size() > 1) {
      derivatives.push_back(exact_derivative(derivatives.back()));
    }
  }
  return [changes](ComplexNumber z, int order) {
    Extended largest = 0;
    for (const std::vector<ExactPolynomial>& derivatives : changes) {
      if (order < std::ssize(derivatives)) {
        largest = std::max(largest, std::abs(exact_value(derivatives[order], z)));
      }
    }
    return largest;
  };
}

}  // namespace orvalto
