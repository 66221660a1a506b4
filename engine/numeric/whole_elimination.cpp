#include "engine/numeric/whole_elimination.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace orvalto {
namespace {

using Residue = std::uint64_t;
using ResidueMatrix = Matrix<Residue>;

// Below 2^62, so that a sum of two residues never overflows, and each prime takes 61 bits of a
// result for certain.
constexpr Residue PRIME_CEILING = Residue{1} << 62;
constexpr int BITS_PER_PRIME = 61;
// The rank modulo a prime is never above the true one, and below it only where the prime divides
// every minor of that size: so the largest of a few is the rank, but for minors that all of these
// primes of 62 bits divide.
constexpr int RANK_PRIMES = 3;

Residue product_mod(Residue a, Residue b, Residue p) {
  return static_cast<Residue>(static_cast<unsigned __int128>(a) * b % p);
}

Residue power_mod(Residue base, Residue exponent, Residue p) {
  Residue result = 1;
  for (; exponent != 0; exponent >>= 1) {
    if (exponent & 1) result = product_mod(result, base, p);
    base = product_mod(base, base, p);
  }
  return result;
}

// Fermat's little theorem; p is prime and a is not 0 modulo p.
Residue inverse_mod(Residue a, Residue p) {
  return power_mod(a, p - 2, p);
}

// Miller and Rabin with the witnesses that decide every number below 2^64.
bool is_prime(Residue n) {
  if (n % 2 == 0) return n == 2;
  Residue odd = n - 1;
  int twos = 0;
  for (; odd % 2 == 0; odd /= 2) ++twos;
  for (const Residue witness : {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37}) {
    Residue x = power_mod(witness, odd, n);
    if (x == 1 || x == n - 1) continue;
    bool composite = true;
    for (int i = 1; i < twos && composite; ++i) {
      x = product_mod(x, x, n);
      composite = x != n - 1;
    }
    if (composite) return false;
  }
  return true;
}

// The primes below PRIME_CEILING, largest first; found as they are needed.
Residue nth_prime(std::size_t index) {
  static std::vector<Residue> primes;
  while (primes.size() <= index) {
    Residue candidate = primes.empty() ? PRIME_CEILING - 1 : primes.back() - 2;
    while (!is_prime(candidate)) candidate -= 2;
    primes.push_back(candidate);
  }
  return primes[index];
}

Residue residue_of(WholeNumber value, Residue p) {
  const auto modulus = static_cast<WholeNumber>(p);
  WholeNumber rest = value % modulus;
  if (rest < 0) rest += modulus;
  return static_cast<Residue>(rest);
}

ResidueMatrix residues_of(const WholeMatrix& matrix, Residue p) {
  ResidueMatrix result(matrix.rows(), matrix.columns());
  std::ranges::transform(matrix.entries(), result.entries().begin(),
                         [p](WholeNumber entry) { return residue_of(entry, p); });
  return result;
}

// Row echelon form modulo p, column by column from the left; the pivot columns and the rows that
// gave them, in the order met.
struct Echelon {
  std::vector<int> pivot_rows;
  std::vector<int> pivot_columns;
};

Echelon echelon_mod(ResidueMatrix a, Residue p) {
  Echelon echelon;
  std::vector<int> rows(a.rows());
  std::iota(rows.begin(), rows.end(), 0);
  int step = 0;
  for (int j = 0; j < a.columns() && step < a.rows(); ++j) {
    int found = step;
    while (found < a.rows() && a(found, j) == 0) ++found;
    if (found == a.rows()) continue;
    for (int k = 0; k < a.columns(); ++k) std::swap(a(step, k), a(found, k));
    std::swap(rows[step], rows[found]);
    const Residue inverse = inverse_mod(a(step, j), p);
    for (int i = step + 1; i < a.rows(); ++i) {
      const Residue factor = product_mod(a(i, j), inverse, p);
      if (factor == 0) continue;
      for (int k = j; k < a.columns(); ++k) {
        a(i, k) = (a(i, k) + p - product_mod(factor, a(step, k), p)) % p;
      }
    }
    echelon.pivot_rows.push_back(rows[step]);
    echelon.pivot_columns.push_back(j);
    ++step;
  }
  return echelon;
}

// The echelon form of the prime with the largest rank among the first few.
Echelon best_echelon(const WholeMatrix& matrix) {
  Echelon best;
  for (int k = 0; k < RANK_PRIMES; ++k) {
    Echelon echelon = echelon_mod(residues_of(matrix, nth_prime(k)), nth_prime(k));
    if (k == 0 || echelon.pivot_columns.size() > best.pivot_columns.size()) best = echelon;
  }
  return best;
}

// Solves a square system modulo p for several right sides (the columns after the first r) by
// Gauss-Jordan; the determinant and the solutions, or nothing where it is singular modulo p.
struct ModularSolution {
  Residue determinant = 1;
  std::vector<std::vector<Residue>> solutions;
};

std::optional<ModularSolution> solve_mod(ResidueMatrix a, int r, Residue p) {
  ModularSolution result;
  for (int j = 0; j < r; ++j) {
    int found = j;
    while (found < r && a(found, j) == 0) ++found;
    if (found == r) return std::nullopt;
    if (found != j) {
      for (int k = 0; k < a.columns(); ++k) std::swap(a(j, k), a(found, k));
      result.determinant = (p - result.determinant) % p;
    }
    result.determinant = product_mod(result.determinant, a(j, j), p);
    const Residue inverse = inverse_mod(a(j, j), p);
    for (int k = j; k < a.columns(); ++k) a(j, k) = product_mod(a(j, k), inverse, p);
    for (int i = 0; i < r; ++i) {
      const Residue factor = a(i, j);
      if (i == j || factor == 0) continue;
      for (int k = j; k < a.columns(); ++k) {
        a(i, k) = (a(i, k) + p - product_mod(factor, a(j, k), p)) % p;
      }
    }
  }
  for (int k = r; k < a.columns(); ++k) {
    std::vector<Residue>& x = result.solutions.emplace_back(r);
    for (int i = 0; i < r; ++i) x[i] = a(i, k);
  }
  return result;
}

// An integer from its residues modulo the primes, by mixed radix with balanced digits: the one
// integer of magnitude below half the product of the primes. Rounded only at the very end.
Extended from_residues(const std::vector<Residue>& residues, const std::vector<Residue>& primes) {
  std::vector<std::int64_t> digits;
  for (std::size_t k = 0; k < primes.size(); ++k) {
    const Residue p = primes[k];
    // The value of the digits so far, and the product of the primes before, modulo p.
    Residue value = 0;
    Residue place = 1;
    for (std::size_t j = 0; j < digits.size(); ++j) {
      const Residue digit = residue_of(digits[j], p);
      value = (value + product_mod(digit, place, p)) % p;
      place = product_mod(place, primes[j] % p, p);
    }
    const Residue digit = product_mod((residues[k] + p - value) % p, inverse_mod(place, p), p);
    digits.push_back(digit > p / 2 ? static_cast<std::int64_t>(digit) - static_cast<std::int64_t>(p)
                                   : static_cast<std::int64_t>(digit));
  }
  Extended result = 0;
  for (std::size_t k = digits.size(); k-- > 0;) {
    result = result * static_cast<Extended>(primes[k]) + static_cast<Extended>(digits[k]);
  }
  return result;
}

Extended column_length(const WholeMatrix& matrix, int column) {
  Extended sum = 0;
  for (int i = 0; i < matrix.rows(); ++i) {
    const auto entry = static_cast<Extended>(matrix(i, column));
    sum += entry * entry;
  }
  return std::sqrt(sum);
}

// How many primes cover twice the largest determinant that Hadamard's inequality allows for the
// matrix and any of its columns replaced by another column of the matrix.
std::size_t primes_for(const WholeMatrix& matrix) {
  Extended bits = 0;
  Extended longest = 1;
  for (int j = 0; j < matrix.columns(); ++j) longest = std::max(longest, column_length(matrix, j));
  bits = matrix.rows() * std::log2(longest);
  return static_cast<std::size_t>(std::ceil((bits + 2) / BITS_PER_PRIME)) + 1;
}

// The solutions x of square * x = each of the columns after the first r of `system`, the
// first r columns being regular: each x as numerators over the determinant.
std::vector<std::vector<Extended>> solve_regular(const WholeMatrix& system, int r,
                                                 Extended* determinant = nullptr) {
  const std::size_t needed = primes_for(system);
  std::vector<Residue> primes;
  std::vector<Residue> determinants;
  std::vector<std::vector<std::vector<Residue>>> numerators(system.columns() - r,
                                                            std::vector<std::vector<Residue>>(r));
  for (std::size_t index = 0; primes.size() < needed; ++index) {
    const Residue p = nth_prime(index);
    const std::optional<ModularSolution> solution = solve_mod(residues_of(system, p), r, p);
    if (!solution) continue;
    primes.push_back(p);
    determinants.push_back(solution->determinant);
    for (std::size_t k = 0; k < solution->solutions.size(); ++k) {
      for (int i = 0; i < r; ++i) {
        numerators[k][i].push_back(
            product_mod(solution->solutions[k][i], solution->determinant, p));
      }
    }
  }
  const Extended divisor = from_residues(determinants, primes);
  if (determinant) *determinant = divisor;
  std::vector<std::vector<Extended>> result;
  for (const auto& numerator : numerators) {
    std::vector<Extended>& x = result.emplace_back();
    for (const std::vector<Residue>& residues : numerator) {
      x.push_back(from_residues(residues, primes) / divisor);
    }
  }
  return result;
}

WholeMatrix submatrix(const WholeMatrix& matrix, const std::vector<int>& rows,
                      const std::vector<int>& columns) {
  WholeMatrix result(static_cast<int>(rows.size()), static_cast<int>(columns.size()));
  for (int i = 0; i < result.rows(); ++i) {
    for (int j = 0; j < result.columns(); ++j) result(i, j) = matrix(rows[i], columns[j]);
  }
  return result;
}

WholeMatrix transposed(const WholeMatrix& matrix) {
  WholeMatrix result(matrix.columns(), matrix.rows());
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.columns(); ++j) result(j, i) = matrix(i, j);
  }
  return result;
}

std::vector<int> every_index(int count) {
  std::vector<int> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  return indices;
}

}  // namespace

int whole_rank(const WholeMatrix& matrix) {
  return static_cast<int>(best_echelon(matrix).pivot_columns.size());
}

Extended whole_determinant(const WholeMatrix& matrix) {
  if (whole_rank(matrix) < matrix.rows()) return 0;
  Extended determinant = 0;
  solve_regular(matrix, matrix.rows(), &determinant);
  return determinant;
}

std::optional<RealMatrix> whole_inverse(const WholeMatrix& matrix) {
  const int n = matrix.rows();
  if (whole_rank(matrix) < n) return std::nullopt;
  WholeMatrix system(n, 2 * n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) system(i, j) = matrix(i, j);
    system(i, n + i) = 1;
  }
  const std::vector<std::vector<Extended>> columns = solve_regular(system, n);
  RealMatrix inverse(n, n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) inverse(i, j) = columns[j][i];
  }
  return inverse;
}

std::vector<int> whole_free_columns(const WholeMatrix& matrix) {
  const std::vector<int> pivots = best_echelon(matrix).pivot_columns;
  std::vector<int> free;
  for (int j = 0; j < matrix.columns(); ++j) {
    if (std::ranges::count(pivots, j) == 0) free.push_back(j);
  }
  return free;
}

std::optional<WholeSolution> whole_solve(const WholeMatrix& matrix, const WholeVector& right_side,
                                         const std::vector<int>& free_columns) {
  const int columns = matrix.columns();
  const int r = whole_rank(matrix);
  std::vector<int> bound;
  for (int j = 0; j < columns; ++j) {
    if (std::ranges::count(free_columns, j) == 0) bound.push_back(j);
  }
  if (std::ssize(bound) != r || std::ssize(free_columns) != columns - r) return std::nullopt;

  WholeMatrix augmented(matrix.rows(), columns + 1);
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < columns; ++j) augmented(i, j) = matrix(i, j);
    augmented(i, columns) = right_side[i];
  }
  // Rows in which the bound columns are regular.
  const std::vector<int> chosen_rows =
      best_echelon(transposed(submatrix(augmented, every_index(matrix.rows()), bound)))
          .pivot_columns;
  if (std::ssize(chosen_rows) != r) return std::nullopt;

  // The bound columns, then the right side, then the free columns.
  std::vector<int> order = bound;
  order.push_back(columns);
  order.insert(order.end(), free_columns.begin(), free_columns.end());
  const WholeMatrix system = submatrix(augmented, chosen_rows, order);
  const std::vector<std::vector<Extended>> parts =
      r == 0 ? std::vector<std::vector<Extended>>(system.columns()) : solve_regular(system, r);

  const auto full_vector = [&](const std::vector<Extended>& bound_values, Extended sign) {
    std::vector<Extended> x(columns);
    for (int k = 0; k < r; ++k) x[bound[k]] = sign * bound_values[k];
    return x;
  };
  WholeSolution solution;
  if (whole_rank(augmented) == r) solution.particular = full_vector(parts[0], 1);
  for (std::size_t f = 0; f < free_columns.size(); ++f) {
    solution.directions.push_back(full_vector(parts[1 + f], -1));
    solution.directions.back()[free_columns[f]] = 1;
  }
  return solution;
}

}  // namespace orvalto
