#include <algorithm>
#include <cmath>

#include "chapters/linalg/algebra/quadric.h"
#include "engine/numeric/eigen.h"
#include "engine/numeric/elimination.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr Extended LEAST_EIGENVALUE = 5e-6L;

// What rounded coefficients may leave of a sum that should be 0, as a fraction of its terms. Next
// to a coordinate axis the terms of an eigenvalue are small, and keep few of their digits.
constexpr Extended REMAINDER = 1e-4L;
constexpr Extended EIGENVALUE_REMAINDER = 1e-2L;
// Eigenvalues count as one as near as the eigen solver's own resolution of rounded entries: what
// the typed coefficients tell apart, 1 and 1.00001, stays apart.
constexpr Extended EQUAL_EIGENVALUES = 1e-10L;

// The equation as x·(quadratic x) + linear·x + constant = 0.
struct Equation {
  RealMatrix quadratic;
  RealVector linear;
  Extended constant;
};

struct Axis {
  Extended eigenvalue;
  RealVector direction;
};

// The class hangs on which numbers are 0, but coefficients are typed with few decimals. So a number
// counts as 0 when it rounds to 0 at four decimals and is also a mere remainder of the terms that
// it was summed from: the 0.00001 of x²/100000 + y² = 1 is none, and stays.
class ZeroTest {
 public:
  // An equation that is small throughout is judged as if it were multiplied up.
  explicit ZeroTest(Extended largest_eigenvalue)
      : rounding_(HALF_FOURTH_DECIMAL * std::min(largest_eigenvalue, 1.0L)) {}

  bool operator()(Extended value, Extended size_of_terms, Extended remainder = REMAINDER) const {
    const Extended magnitude = std::abs(value);
    return is_noise(value, size_of_terms) ||
           (magnitude < rounding_ && magnitude < remainder * size_of_terms);
  }

  // Below what the rounding of p and q may leave.
  static bool is_noise(Extended value, Extended size) { return std::abs(value) <= NOISE * size; }

 private:
  static constexpr Extended HALF_FOURTH_DECIMAL = 5e-5L;
  static constexpr Extended NOISE = 1e-12L;

  Extended rounding_;
};

Equation equation_of(const QuadricCoefficients& coefficients) {
  const auto [xx, yy, zz, xy, xz, yz, x, y, z, constant] = coefficients;
  if (zz == 0 && xz == 0 && yz == 0 && z == 0) {
    return {{{xx, xy / 2}, {xy / 2, yy}}, {x, y}, constant};
  }
  return {{{xx, xy / 2, xz / 2}, {xy / 2, yy, yz / 2}, {xz / 2, yz / 2, zz}}, {x, y, z}, constant};
}

// One for each dimension, with rising eigenvalues; none after a failure.
std::vector<Axis> eigen_axes(RealMatrix quadratic) {
  // Brought near 1 by a power of two, no matrix is too large for the solver and no digit is lost.
  int exponent = 0;
  std::frexp(vector_length({quadratic.entries().begin(), quadratic.entries().end()}), &exponent);
  for (Extended& entry : quadratic.entries()) entry = std::ldexp(entry, -exponent);

  std::vector<Axis> axes;
  for (const Eigenspace& space : eigen_solve(quadratic).eigenspaces) {
    for (const EigenVector& vector : space.basis) {
      Axis& axis = axes.emplace_back(Axis{std::ldexp(space.value.real(), exponent)});
      for (const ComplexNumber& component : vector) axis.direction.push_back(component.real());
    }
  }
  return axes;
}

void orthonormalise(std::vector<Axis>& axes) {
  for (std::size_t k = 0; k < axes.size(); ++k) {
    RealVector& direction = axes[k].direction;
    for (std::size_t earlier = 0; earlier < k; ++earlier) {
      const RealVector& unit = axes[earlier].direction;
      direction = vector_sum(direction, unit, -scalar_product(direction, unit));
    }
    direction = scaled(direction, 1 / vector_length(direction));
  }
}

// An eigenvalue is the sum u·(quadratic u) for its unit vector u.
Extended size_of_eigenvalue_terms(const RealMatrix& quadratic, const RealVector& unit) {
  Extended size = 0;
  for (int i = 0; i < quadratic.rows(); ++i) {
    for (int j = 0; j < quadratic.rows(); ++j) {
      size += std::abs(unit[i] * quadratic(i, j) * unit[j]);
    }
  }
  return size;
}

// Makes eigenvalues exactly 0 or exactly equal where only rounding keeps them from it.
void settle_eigenvalues(std::vector<Axis>& axes, const RealMatrix& quadratic, Extended largest) {
  const ZeroTest is_zero(largest);
  Extended previous = 0;
  for (auto& [eigenvalue, direction] : axes) {
    if (ZeroTest::is_noise(eigenvalue, largest) ||
        is_zero(eigenvalue, size_of_eigenvalue_terms(quadratic, direction), EIGENVALUE_REMAINDER)) {
      eigenvalue = 0;
    } else if (std::abs(eigenvalue - previous) <= EQUAL_EIGENVALUES * std::abs(eigenvalue)) {
      eigenvalue = previous;
    }
    previous = eigenvalue;
  }
}

Extended linear_part_along(const Axis& axis, const RealVector& linear, const ZeroTest& is_zero) {
  const Extended part = scalar_product(axis.direction, linear);
  return is_zero(part, vector_length(linear)) ? 0 : part;
}

// Two axes without a square may be turned freely in their plane: the second takes the whole linear
// term.
void gather_linear_term(std::vector<Axis>& axes, const RealVector& linear,
                        const ZeroTest& is_zero) {
  if (axes.size() < 3 || axes[1].eigenvalue != 0) return;
  const Extended along_y = linear_part_along(axes[1], linear, is_zero);
  const Extended along_z = linear_part_along(axes[2], linear, is_zero);
  if (along_y == 0 || along_z == 0) return;
  axes[1].direction = vector_sum(axes[1].direction, axes[2].direction, -along_y / along_z);
  orthonormalise(axes);
}

RealMatrix matrix_of(const std::vector<Axis>& axes) {
  const int n = static_cast<int>(axes.size());
  RealMatrix matrix(n, n);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) matrix(i, k) = axes[k].direction[i];
  }
  return matrix;
}

void make_right_handed(std::vector<Axis>& axes) {
  if (Elimination(matrix_of(axes)).determinant() < 0) {
    axes.front().direction = scaled(axes.front().direction, -1);
  }
}

// Completes the squares, and divides by the first of them.
NormalForm normal_form(const Equation& equation, const std::vector<Axis>& axes,
                       const ZeroTest& is_zero) {
  const Extended divisor = axes.front().eigenvalue;
  NormalForm form;
  Extended constant = equation.constant;
  Extended size_of_terms = std::abs(constant);
  for (const Axis& axis : axes) {
    form.squares.push_back(axis.eigenvalue / divisor);
    if (axis.eigenvalue == 0) {
      form.linear.push_back(linear_part_along(axis, equation.linear, is_zero) / divisor);
      continue;
    }
    const Extended part = scalar_product(axis.direction, equation.linear);
    const Extended completion = part * part / (4 * axis.eigenvalue);
    constant -= completion;
    size_of_terms += std::abs(completion);
    form.linear.push_back(0);
  }
  // A linear term that remains takes up the constant by a shift.
  const bool vanishes = vector_length(form.linear) > 0 || is_zero(constant, size_of_terms);
  form.constant = vanishes ? 0 : constant / divisor;
  return form;
}

}  // namespace

std::optional<PrincipalAxes> transform_to_principal_axes(const QuadricCoefficients& coefficients) {
  const Equation equation = equation_of(coefficients);
  std::vector<Axis> axes = eigen_axes(equation.quadratic);
  if (axes.empty()) return std::nullopt;
  const Extended largest = std::max(-axes.front().eigenvalue, axes.back().eigenvalue);
  if (largest < LEAST_EIGENVALUE) return std::nullopt;

  orthonormalise(axes);
  settle_eigenvalues(axes, equation.quadratic, largest);
  RealVector eigenvalues(axes.size());
  std::ranges::transform(axes, eigenvalues.begin(), &Axis::eigenvalue);

  const ZeroTest is_zero(largest);
  std::stable_partition(axes.begin(), axes.end(),
                        [](const Axis& axis) { return axis.eigenvalue != 0; });
  gather_linear_term(axes, equation.linear, is_zero);
  make_right_handed(axes);
  return PrincipalAxes{eigenvalues, matrix_of(axes), normal_form(equation, axes, is_zero)};
}

}  // namespace orvalto::linalg::algebra
