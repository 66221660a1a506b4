/*
 * Checks the eigenvalue solvers against properties that any right answer must have, and against
 * matrices built with a known structure. checked_eigen_data solves a matrix and tests its
 * eigenvectors, trace, multiplicities and inverse, then hands the result on for the checks of the
 * single test. The Jordan tests build a block matrix, hide it behind integer shears and expect the
 * same structure back. The last test treats symmetric matrices with a solver of their own.
 */
#include "engine/numeric/eigen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "engine/numeric/elimination.h"
#include "engine/numeric/symmetric_eigen.h"
#include "tests/engine/numeric/numeric_cases.h"

namespace orvalto {
namespace {

RealMatrix diagonal(const std::vector<Extended>& entries) {
  RealMatrix a(entries.size(), entries.size());
  for (int i = 0; i < a.rows(); ++i) a(i, i) = entries[i];
  return a;
}

// Indices start at 0, so hilbert(2) has the rows 1, 1/2 and 1/2, 1/3.
RealMatrix hilbert(int n) {
  RealMatrix a(n, n);
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) a(i, j) = 1.0L / (i + j + 1);
  }
  return a;
}

void expect_independent_eigenvectors(const RealMatrix& a, const Eigenspace& space,
                                     Extended tolerance) {
  const int n = a.rows();
  ComplexMatrix complex_a(n, n);
  // The real entries are widened because the eigenvectors may be complex.
  std::ranges::copy(a.entries(), complex_a.entries().begin());
  ComplexMatrix rows(space.basis.size(), n);
  for (int k = 0; k < rows.rows(); ++k) {
    EigenVector stretched = space.basis[k];
    for (int i = 0; i < n; ++i) {
      rows(k, i) = stretched[i];
      // Uses the unrounded value and basis; the shown ones are rounded for display and could miss
      // the tolerance.
      stretched[i] *= space.value;
    }
    EXPECT_LT(largest_difference(complex_a * space.basis[k], stretched), tolerance);
  }
  // The basis vectors are the rows here, so full row rank means that they are independent. An
  // eigenspace without a vector is an error.
  EXPECT_EQ(Elimination(rows).rank(), rows.rows());
  EXPECT_GE(rows.rows(), 1);
}

// Checks what must hold for every matrix.
EigenData checked_eigen_data(const RealMatrix& a, Extended tolerance = 1e-12L) {
  const EigenData data = eigen_solve(a);
  EXPECT_FALSE(NumericFailureFlag);
  int total = 0;
  ComplexNumber trace;
  // The multiplicities must add up to the size, and the eigenvalues, counted as often, to the
  // trace. The sum is complex, so imaginary parts have to cancel as well.
  for (const Eigenspace& space : data.eigenspaces) {
    expect_independent_eigenvectors(a, space, tolerance);
    total += space.multiplicity;
    trace += space.value * Extended(space.multiplicity);
  }
  for (int i = 0; i < a.rows(); ++i) trace -= a(i, i);
  EXPECT_EQ(total, a.rows());
  EXPECT_LT(std::abs(trace), tolerance);
  // A singular matrix has no inverse to check. The limit is fixed here and does not follow the
  // caller's tolerance.
  if (data.inverse) {
    const RealMatrix product = a * *data.inverse;
    const RealMatrix unit = RealMatrix::unit(a.rows());
    EXPECT_LT(largest_difference(product.entries(), unit.entries()), 1e-7);
  }
  return data;
}

// Multiplicity sums the lengths of the Jordan blocks of an eigenvalue, and dimension counts the
// blocks. Blocks of length 2 and 1 give multiplicity 3 and dimension 2.
struct Structure {
  int multiplicity = 0;
  int dimension = 0;
};

// Real Jordan blocks, with the structure of each eigenvalue on or above the real axis.
struct JordanForm {
  RealMatrix matrix;
  std::map<std::pair<int, int>, Structure> eigenvalues;
};

JordanForm random_jordan_form(Dice& dice, int n) {
  JordanForm form{RealMatrix(n, n)};
  for (int at = 0; at < n;) {
    // A complex pair needs two rows for each step of its block, so it is possible only while two
    // rows are left.
    const int width = n - at > 1 && dice.between(0, 3) == 0 ? 2 : 1;
    // The length is cut to the space that remains: with 3 rows left and width 2 it is 1. It never
    // reaches 0, so the loop moves on.
    const int length = std::min(dice.between(1, 3), (n - at) / width);
    const int re = dice.between(-2, 2);
    const int im = width == 2 ? dice.between(1, 2) : 0;
    // The same eigenvalue may be drawn again, and its blocks then add up in one entry.
    form.eigenvalues[{re, im}].multiplicity += length;
    form.eigenvalues[{re, im}].dimension += 1;
    for (int i = 0; i < length * width; ++i, ++at) {
      form.matrix(at, at) = re;
      // For a complex block the ones lie two columns to the right and so form a 2 by 2 unit matrix
      // between neighbouring pairs.
      if (i >= width) form.matrix(at - width, at) = 1;
      // On each second row this completes the pair with the rows re, -im and im, re, whose
      // eigenvalues are re + i*im and its conjugate.
      if (width == 2 && i % 2 == 1) form.matrix(at - 1, at) = -(form.matrix(at, at - 1) = im);
    }
  }
  return form;
}

// Shears the basis; the entries stay integers.
void disguise(Dice& dice, RealMatrix& a) {
  const int n = a.rows();
  for (int shear = 0; shear < 2 * n; ++shear) {
    const int i = dice.between(0, n - 1);
    const int j = dice.between(0, n - 1);
    // With equal indices the steps below would not undo each other, and the eigenvalues would
    // change.
    if (i == j) continue;
    // Adding row j to row i and then subtracting column i from column j multiplies by a matrix on
    // the left and by its inverse on the right. Eigenvalues and block sizes survive only if both
    // steps are done, in matching directions.
    for (int k = 0; k < n; ++k) a(i, k) += a(j, k);
    for (int k = 0; k < n; ++k) a(k, j) -= a(k, i);
  }
}

TEST(EigenSolver, SolvesRandomMatrices) {
  Dice dice(1);
  for (int trial = 0; trial < 600 && !HasFailure(); ++trial) {
    SCOPED_TRACE(trial);
    const int n = 1 + trial % 10;
    // Every seventh trial has entries from -1 to 1 before the division, which makes singular
    // matrices and repeated eigenvalues likelier.
    RealMatrix a = dice.matrix(n, n, trial % 7 == 0 ? 1 : 50, trial % 3 == 0 ? 10 : 1);
    // From trial 300 on the upper half is mirrored, so those matrices are symmetric.
    for (int i = 0; i < n && trial >= 300; ++i) {
      for (int j = 0; j < i; ++j) a(i, j) = a(j, i);
    }
    const EigenData data = checked_eigen_data(a, 1e-11L);
    // The constant coefficient is the determinant up to a sign that changes with the size: for the
    // matrix (3) the polynomial is z - 3, and -(-3) gives 3.
    const Extended determinant = (n % 2 == 0 ? 1 : -1) * data.characteristic_polynomial[0];
    EXPECT_NEAR(Elimination(a).determinant(), determinant, 1e-12 * (1 + std::abs(determinant)));
    if (a.is_symmetric()) {
      EXPECT_TRUE(std::ranges::none_of(data.eigenspaces, &Eigenspace::is_complex));
    }
  }
}

TEST(EigenSolver, RecoversJordanStructureFromExactAndRoundedEntries) {
  Dice dice(2);
  for (int trial = 0; trial < 900 && !HasFailure(); ++trial) {
    SCOPED_TRACE(trial);
    auto [a, expected] = random_jordan_form(dice, 1 + trial % 10);
    disguise(dice, a);
    // Trials take turns: integers, tenths in extended precision, and tenths rounded to Real6.
    // Dividing the matrix scales its eigenvalues but keeps the structure.
    const Extended denominator = trial % 3 == 0 ? 1 : 10;
    for (Extended& entry : a.entries()) {
      entry = trial % 3 == 2 ? Extended(Real6(entry / denominator)) : entry / denominator;
    }
    for (const Eigenspace& space : checked_eigen_data(a, 1e-6L).eigenspaces) {
      // Scaling back gives the integers of the map key, and the absolute imaginary part leads both
      // conjugates to one entry: 0.2 - 0.1i finds (2, 1). An unknown key inserts a zero structure,
      // which fails the comparisons.
      const ComplexNumber z = space.shown_value * denominator;
      const std::pair key(round_to_int(z.real()), std::abs(round_to_int(z.imag())));
      EXPECT_NEAR(std::abs(z), std::hypot(key.first, key.second), 1e-12);
      EXPECT_EQ(space.multiplicity, expected[key].multiplicity);
      EXPECT_EQ(std::ssize(space.basis), expected[key].dimension);
    }
  }
}

TEST(EigenSolver, KeepsSmallAndCloseEigenvaluesApart) {
  // Each list ascends, because the eigenspaces are compared in order and the last value serves as
  // the scale of the tolerance.
  const std::vector<Extended> cases[] = {
      {1e-5L, 2e-5L},
      {1, 2, 1e11L},
      {0.001L, 0.002L, 0.003L, 0.004L, 0.005L, 0.006L, 0.007L, 0.008L, 0.009L, 1000},
      {1, 1.001L, 1.002L, 1.003L, 1.004L},
  };
  for (const auto& values : cases) {
    RealMatrix a = diagonal(values);
    for (const bool coupled : {false, true}) {
      // The second pass writes ones above the diagonal. The matrix stays triangular, so the
      // eigenvalues are still the diagonal entries.
      for (int i = 1; i < a.rows(); ++i) a(i - 1, i) = coupled;
      std::vector<Extended> found;
      for (const Eigenspace& space : checked_eigen_data(a, 1e-7L).eigenspaces) {
        found.push_back(space.value.real());
      }
      EXPECT_LT(largest_difference(found, values), 1e-18L * values.back());
    }
  }
}

TEST(EigenSolver, InvertsHilbertMatrices) {
  for (const int n : {5, 6}) {
    // The first entry of the inverse of a Hilbert matrix is n squared, here 25 and 36.
    EXPECT_NEAR(checked_eigen_data(hilbert(n)).inverse.value()(0, 0), n * n, 1e-9);
  }
  EXPECT_FALSE(eigen_solve({{1, 2}, {2, 4}}).inverse);
}

TEST(EigenSolver, RecognisesScalarMatrices) {
  for (const Extended factor : {5.0L, 1 / 3.0L, 0.0L}) {
    const EigenData data = checked_eigen_data(diagonal(std::vector(5, factor)));
    EXPECT_TRUE(data.is_scalar);
    EXPECT_EQ(data.eigenspaces.at(0).basis.at(1), (EigenVector{0, 1, 0, 0, 0}));
  }
  // A tiny entry off the diagonal must not be taken for rounding: 2 stays a double eigenvalue with
  // a single eigenvector.
  for (const Extended entry : {1e-6L, 1e-9L}) {
    const EigenData data = eigen_solve({{2, entry}, {0, 2}});
    EXPECT_FALSE(data.is_scalar);
    EXPECT_EQ(data.eigenspaces.at(0).multiplicity, 2);
    EXPECT_EQ(data.eigenspaces.at(0).basis.size(), 1u);
  }
}

TEST(EigenSolver, ShowsVectorsScaledAndRounded) {
  const ComplexNumber i(0, 1);
  const auto rotation = eigen_solve({{0, -1}, {1, 0}}).eigenspaces;
  EXPECT_EQ(rotation.at(0).shown_value, i);
  // The matrix turns (i, 1) into (-1, i), which is i times the vector. The conjugate eigenvalue
  // comes second.
  EXPECT_EQ(rotation.at(0).shown_basis.at(0), (EigenVector{i, 1}));
  EXPECT_EQ(rotation.at(1).shown_basis.at(0), (EigenVector{-i, 1}));

  // Here n counts the different eigenvalues. The eigenvector of 4 starts with x where x + 1 = 4x,
  // so 1/3; it is expected in full with three eigenspaces and cut to four decimals with four.
  for (const int n : {3, 4}) {
    RealMatrix a = diagonal({1, 4, 5, 6});
    a(0, 1) = 1;
    a(3, 3) = n == 3 ? 5 : 6;
    const EigenVector shown = eigen_solve(a).eigenspaces.at(1).shown_basis.at(0);
    EXPECT_LT(largest_difference(shown, {n == 3 ? 1 / 3.0L : 0.3333L, 1, 0, 0}), 1e-18);
  }
}

TEST(EigenSolver, RefusesHugeCoefficientsButKeepsTheInverse) {
  // The constant coefficient is 2e60. The search for eigenvalues fails, but the polynomial and the
  // inverse are still returned.
  const EigenData data = eigen_solve(diagonal({1e30L, 2e30L}));
  EXPECT_TRUE(NumericFailureFlag);
  EXPECT_TRUE(data.eigenspaces.empty());
  EXPECT_EQ(polynomial_degree(data.characteristic_polynomial), 2);
  EXPECT_TRUE(data.inverse);
}

// Random symmetric matrices: each column of vectors is a unit vector that the matrix stretches by
// its eigenvalue, and the columns are orthogonal.
TEST(SymmetricEigen, VectorsAreStretchedByTheirValuesAndOrthonormal) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> entry(-10, 10);
  for (int n = 1; n <= 8; ++n) {
    RealMatrix a(n, n);
    for (int i = 0; i < n; ++i) {
      for (int j = i; j < n; ++j) a(i, j) = a(j, i) = entry(random);
    }
    const SymmetricEigen eigen = symmetric_eigen(a);
    // Stops the test before the loops could read past the end of the values.
    ASSERT_EQ(eigen.values.size(), static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
      for (int i = 0; i < n; ++i) {
        Extended stretched = 0;
        for (int j = 0; j < n; ++j) stretched += a(i, j) * eigen.vectors(j, k);
        EXPECT_NEAR(stretched, eigen.values[k] * eigen.vectors(i, k), 1e-14L) << n;
      }
      for (int l = 0; l < n; ++l) {
        Extended dot = 0;
        for (int i = 0; i < n; ++i) dot += eigen.vectors(i, k) * eigen.vectors(i, l);
        EXPECT_NEAR(dot, k == l ? 1 : 0, 1e-15L) << n;
      }
    }
  }
}

}  // namespace
}  // namespace orvalto
