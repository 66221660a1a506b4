/*
 * Checks the principal axis transformation by working backwards: figures of known class with a
 * diagonal equation are rotated, shifted, scaled or rounded into ten coefficients, and the
 * transformation has to find its way back. The result is judged by its class name and by joining
 * its rotation to the one applied, which must turn the figure's own equation into the normal form
 * up to one factor. The remaining cases go through evaluated() or the equation text, starting from
 * a typed row, and compare printed text or the failure value.
 */
#include "chapters/linalg/algebra/quadric.h"

#include <gtest/gtest.h>

#include <random>

#include "chapters/linalg/algebra/evaluation.h"
#include "chapters/linalg/algebra/texts.h"
#include "engine/numeric/elimination.h"
#include "kit/dialogs/entry_rows.h"

namespace orvalto::linalg::algebra {
namespace {

// The sum of squares[k] * x_k² + linear[k] * x_k, plus the constant, is 0.
struct Figure {
  std::string_view name;
  // Two entries make a curve in the plane, three a surface in space; this size sets the dimension
  // of the whole trial.
  RealVector squares;
  // Nonzero only on axes whose square is 0. expect_same_figure relies on that when it expects the
  // constant to vanish.
  RealVector linear;
  Extended constant;
};

// The dimension can decide the name: a single square equal to 0 is a straight line with two
// coordinates and a plane with three.
const Figure FIGURES[] = {
    {"parabola", {1, 0}, {0, -2}, 1},
    {"two parallel straight lines", {1, 0}, {0, 0}, -4},
    {"straight line", {2, 0}, {0, 0}, 0},
    {"void set", {1, 0}, {0, 0}, 1},
    {"circle", {2, 2}, {0, 0}, -3},
    {"ellipse", {1, 4}, {0, 0}, -4},
    {"point", {1, 3}, {0, 0}, 0},
    {"void set", {1, 3}, {0, 0}, 2},
    {"hyperbola", {1, -1}, {0, 0}, -1},
    {"two intersecting lines", {1, -4}, {0, 0}, 0},
    {"parabolic cylinder", {1, 0, 0}, {0, 3, 4}, 1},
    {"two parallel planes", {0, 0, 1}, {0, 0, 0}, -1},
    {"plane", {0, 0, 1}, {0, 0, 0}, 0},
    {"void set", {0, 0, 1}, {0, 0, 0}, 1},
    {"elliptic paraboloid", {1, 2, 0}, {0, 0, -1}, 0},
    {"elliptic paraboloid", {1, 1, 0}, {0, 0, 1}, 5},
    {"hyperbolic paraboloid", {1, -1, 0}, {0, 0, 1}, 0},
    {"elliptic cylinder", {1, 0, 1}, {0, 0, 0}, -1},
    {"void set", {0, 1, 2}, {0, 0, 0}, 1},
    {"hyperbolic cylinder", {0, 1, -2}, {0, 0, 0}, 1},
    {"straight line", {1, 0, 2}, {0, 0, 0}, 0},
    {"two intersecting planes", {1, 0, -2}, {0, 0, 0}, 0},
    {"sphere", {2, 2, 2}, {0, 0, 0}, -8},
    {"ellipsoid", {1, 1, 2}, {0, 0, 0}, -1},
    {"void set", {1, 2, 3}, {0, 0, 0}, 1},
    {"point", {1, 2, 3}, {0, 0, 0}, 0},
    {"cone", {1, 1, -1}, {0, 0, 0}, 0},
    {"hyperboloid of one sheet", {1, 2, -1}, {0, 0, 0}, -1},
    {"hyperboloid of two sheets", {1, 1, -1}, {0, 0, 0}, 1},
};

// Both loops run over rows(), so the matrix has to be square.
RealMatrix transposed(const RealMatrix& matrix) {
  RealMatrix result = matrix;
  for (int i = 0; i < matrix.rows(); ++i) {
    for (int j = 0; j < matrix.rows(); ++j) result(i, j) = matrix(j, i);
  }
  return result;
}

RealMatrix diagonal(const RealVector& entries) {
  RealMatrix matrix(entries.size(), entries.size());
  for (int i = 0; i < matrix.rows(); ++i) matrix(i, i) = entries[i];
  return matrix;
}

// The factor -1 turns vector_sum into a difference, and its length bounds the error of every entry
// in the row. Only the rows of `a` are counted, so `b` must have the same shape.
void expect_near(const RealMatrix& a, const RealMatrix& b, double tolerance) {
  for (int i = 0; i < a.rows(); ++i) {
    EXPECT_LT(vector_length(vector_sum(row_of(a, i), row_of(b, i), -1)), tolerance);
  }
}

class AlgebraQuadrics : public testing::Test {
 protected:
  Extended between(double low, double high) {
    return std::uniform_real_distribution(low, high)(random);
  }

  RealMatrix random_rotation(int n) {
    RealMatrix rotation = RealMatrix::unit(n);
    for (int i = 0; i < n; ++i) {
      // In space the turned pairs of axes are (0, 1), (1, 2) and (2, 0); in the plane both turns
      // act on the same pair.
      const int j = (i + 1) % n;
      const Extended angle = between(-PI, PI);
      RealMatrix turn = RealMatrix::unit(n);
      turn(i, i) = turn(j, j) = std::cos(angle);
      // The sine goes to (j, i) and its negative to (i, j), which keeps each turn orthogonal with
      // determinant 1, and so the product too.
      turn(i, j) = -(turn(j, i) = std::sin(angle));
      rotation = rotation * turn;
    }
    return rotation;
  }

  // The fixed seed gives the same trials on every run, so a reported trial number can be
  // reproduced.
  std::mt19937 random{8};
};

// The figure's own coordinates are rotation * x + shift.
QuadricCoefficients moved(const Figure& figure, const RealMatrix& rotation,
                          const RealVector& shift) {
  // Substituting rotation * x + shift doubles this product in the linear part but takes it once in
  // the constant. For the square alone with shift 3, (x + 3)² gives 2 * 3 = 6 for x and 3 * 3 = 9
  // for the constant.
  const RealVector stretched = diagonal(figure.squares) * shift;
  const RealMatrix a = transposed(rotation) * diagonal(figure.squares) * rotation;
  const RealVector l = transposed(rotation) * vector_sum(figure.linear, stretched, 2);
  const Extended b =
      figure.constant + scalar_product(vector_sum(figure.linear, stretched, 1), shift);
  // The order is the three squares, then xy, xz, yz, then x, y, z and the constant. A mixed term
  // stands twice in the symmetric matrix, hence the factor 2; a plane figure leaves 0 wherever z
  // takes part.
  if (a.rows() == 2) return {a(0, 0), a(1, 1), 0, 2 * a(0, 1), 0, 0, l[0], l[1], 0, b};
  return {a(0, 0), a(1, 1), a(2, 2), 2 * a(0, 1), 2 * a(0, 2), 2 * a(1, 2), l[0], l[1], l[2], b};
}

// The factor between the figure's equation and its normal form is an eigenvalue.
void expect_same_figure(const PrincipalAxes& axes, const Figure& figure, const RealMatrix& rotation,
                        double tolerance) {
  const int n = rotation.rows();
  const NormalForm& form = axes.normal_form;
  EXPECT_EQ(classify_quadric(form), figure.name);
  // The products below need matching sizes, so a wrong dimension ends the check here.
  ASSERT_EQ(axes.rotation.rows(), n);
  expect_near(transposed(axes.rotation) * axes.rotation, RealMatrix::unit(n), 1e-12);
  // Orthogonality alone would also admit a mirror image; determinant 1 leaves only true rotations.
  EXPECT_NEAR(Elimination(axes.rotation).determinant(), 1, 1e-12);

  // Leads from the normal form's axes through the moved coordinates to the figure's own, up to the
  // shift. The scale put on the coefficients plays no part here, since the normal form has been
  // divided by its own leading eigenvalue.
  const RealMatrix to_figure = rotation * axes.rotation;
  const RealMatrix squares = transposed(to_figure) * diagonal(figure.squares) * to_figure;
  const Extended factor = squares(0, 0);
  expect_near(squares, diagonal(scaled(form.squares, factor)), tolerance);
  expect_near(diagonal(transposed(to_figure) * figure.linear),
              diagonal(scaled(form.linear, factor)), tolerance);
  // With a linear part along an axis without a square, a shift along that axis absorbs any
  // constant, as in x²-y+7, which becomes x²-y.
  const bool shifted_away = vector_length(figure.linear) > 0;
  EXPECT_NEAR(form.constant * factor, shifted_away ? 0 : figure.constant, tolerance);
}

TEST_F(AlgebraQuadrics, EveryClassIsFoundHoweverItIsTurnedShiftedScaledAndRounded) {
  for (const Figure& figure : FIGURES) {
    const int n = figure.squares.size();
    for (int trial = 0; trial < 200 && !HasFailure(); ++trial) {
      // The first eight trials stay unturned, and trial 0 is unshifted as well, so the plain
      // diagonal input is covered too.
      const RealMatrix rotation = trial < 8 ? RealMatrix::unit(n) : random_rotation(n);
      RealVector shift(n);
      for (Extended& part : shift) part = trial == 0 ? 0 : between(-3, 3);
      QuadricCoefficients coefficients = moved(figure, rotation, shift);
      const Extended scale = std::array{1.0L, -1.0L, 1e-4L, -1e6L}[trial % 4];
      // Rounding replaces the scaling; these trials would have scale 1 anyway, as trial % 8 == 4
      // implies trial % 4 == 0.
      const bool rounded = trial % 8 == 4;  // to some seven digits
      for (Extended& a : coefficients) a = rounded ? static_cast<float>(a) : a * scale;
      SCOPED_TRACE(testing::Message() << figure.name << ", trial " << trial);
      expect_same_figure(transform_to_principal_axes(coefficients).value(), figure, rotation,
                         rounded ? 1e-4 : 1e-9);
    }
  }
}

Results evaluated(std::string_view coefficients) {
  return evaluate_linear_algebra_problem({ProblemKind::Quadric, split_row(coefficients)});
}

TEST_F(AlgebraQuadrics, NormalForms) {
  // Ten typed coefficients, the printed normal form and the class. In the first near-axes case,
  // completing the squares takes 100 and 100.001 from 200.001, which leaves exactly 0 and so a
  // point; with 199.001 it leaves -1.
  const std::array<std::string_view, 3> cases[] = {
      {"-1 -1 0 0 0 0 0 0 0 1", "x^2+y^2-1 =0", "circle"},
      {"2 2 2 0 0 0 0 0 0 -8", "x^2+y^2+z^2-4 =0", "sphere"},
      {"1 1 -1 0 0 0 0 0 0 -1", "x^2-y^2-z^2+1 =0", "hyperboloid of one sheet"},
      {"1 0 0 0 0 0 0 -1 0 7", "x^2-y =0", "parabola"},
      // The eigenvalues are (3 ± √5) / 2.
      {"1 2 0 2 0 0 0 0 0 -1", "x^2+6.8541*y^2-2.61803 =0", "ellipse"},
      // x² + y = 0, turned by half a degree and rounded to six decimals.
      {"0.999924 0.000076 0 0.017452 0 0 -0.008727 0.999962 0 0", "x^2+y =0", "parabola"},
      // Small numbers that are meant.
      {"1/250000 1/40000 0 0 0 0 0 0 0 -1", "x^2+6.25*y^2-250000 =0", "ellipse"},
      {"1 1 0 0 0 0 0 0 0 -1E-6", "x^2+y^2-1E-6 =0", "circle"},
      {"1 1 0 0 0 0 1E-6 0 0 -1", "x^2+y^2-1 =0", "circle"},
      // A radius of 1 about (1000, 1000).
      {"1 1 0 0 0 0 -2000 -2000 0 1999999", "x^2+y^2-1 =0", "circle"},
      {"1E30 2E30 4E30 0 0 0 0 0 0 -1E30", "x^2+2*y^2+4*z^2-1 =0", "ellipsoid"},
      // Near axes stay apart; what is round is told at four decimals.
      {"1 1.00001 0 0 0 0 20 20.0002 0 200.001", "x^2+1.00001*y^2 =0", "point"},
      {"1 1.00001 1.00002 0 0 0 4 4.00004 -4.00008 12.00012", "x^2+1.00001*y^2+1.00002*z^2 =0",
       "point"},
      {"1 1.00001 0 0 0 0 20 20.0002 0 199.001", "x^2+1.00001*y^2-1 =0", "circle"},
      {"1 1.0001 0 0 0 0 0 0 0 -1", "x^2+1.0001*y^2-1 =0", "ellipse"},
  };
  for (const auto& [coefficients, text, name] : cases) {
    const NormalForm form = std::get<PrincipalAxes>(evaluated(coefficients)).normal_form;
    EXPECT_EQ(normal_form_text(form), text);
    EXPECT_EQ(classify_quadric(form), name) << coefficients;
  }
}

TEST_F(AlgebraQuadrics, WithoutAQuadraticPartThereIsNone) {
  EXPECT_EQ(std::get<Failure>(evaluated("0 0 0 0 0 0 1 1 0 1")), Failure::NoQuadric);
  // Squares this small beside a linear coefficient of 1 count as absent, while NormalForms expects
  // 1/250000 and 1/40000 beside a constant of -1 to be kept.
  EXPECT_EQ(std::get<Failure>(evaluated("1E-6 -2E-6 0 0 0 0 0 0 1 -1")), Failure::NoQuadric);
}

TEST_F(AlgebraQuadrics, TheEquationIsShownAsItWasTyped) {
  // The text is built from the entries as typed: "0" drops its term but "0.00" stays, a factor 1
  // or -1 shrinks to its sign, and a sum gets parentheses.
  EXPECT_EQ(
      quadric_equation_text({ProblemKind::Quadric, split_row("-p-1 1 0.00 -1 0 0 21 0 0 -1")}),
      "(-p-1)*x^2+y^2+0.00*z^2-x*y+21*x-1 =0");
}

}  // namespace
}  // namespace orvalto::linalg::algebra
