#include "chapters/linalg/algebra/quadric.h"

namespace orvalto::linalg::algebra {
namespace {

constexpr std::string_view VOID_SET = "void set";

// Round figures are told at four decimals of the normal form, as the coefficients are rounded
// there: x^2+1.00001*y^2-1 is a circle.
bool is_one(Extended square) {
  constexpr Extended HALF_FOURTH_DECIMAL = 5e-5L;
  return std::abs(square - 1) < HALF_FOURTH_DECIMAL;
}

// A sum of positive squares and a constant is 0 on a figure, on its centre only, or nowhere.
std::string_view definite_class(Extended constant, std::string_view figure,
                                std::string_view centre) {
  if (constant == 0) return centre;
  return constant < 0 ? figure : VOID_SET;
}

std::string_view conic_class(Extended y_square, bool linear, Extended constant) {
  if (linear) return "parabola";
  if (y_square == 0) {
    return definite_class(constant, "two parallel straight lines", "straight line");
  }
  if (y_square > 0)
    return definite_class(constant, is_one(y_square) ? "circle" : "ellipse", "point");
  return constant == 0 ? "two intersecting lines" : "hyperbola";
}

// A surface without a z².
std::string_view singular_surface_class(Extended y_square, bool linear, Extended constant) {
  if (y_square == 0) {
    return linear ? "parabolic cylinder" : definite_class(constant, "two parallel planes", "plane");
  }
  if (linear) return y_square > 0 ? "elliptic paraboloid" : "hyperbolic paraboloid";
  if (y_square > 0) return definite_class(constant, "elliptic cylinder", "straight line");
  return constant == 0 ? "two intersecting planes" : "hyperbolic cylinder";
}

std::string_view central_surface_class(Extended y_square, Extended z_square, Extended constant) {
  if (y_square > 0 && z_square > 0) {
    const bool round = is_one(y_square) && is_one(z_square);
    return definite_class(constant, round ? "sphere" : "ellipsoid", "point");
  }
  if (constant == 0) return "cone";
  return y_square * z_square * constant > 0 ? "hyperboloid of one sheet"
                                            : "hyperboloid of two sheets";
}

}  // namespace

std::string_view classify_quadric(const NormalForm& form) {
  const bool linear = vector_length(form.linear) > 0;
  if (form.squares.size() == 2) return conic_class(form.squares[1], linear, form.constant);
  if (form.squares[2] == 0) return singular_surface_class(form.squares[1], linear, form.constant);
  return central_surface_class(form.squares[1], form.squares[2], form.constant);
}

}  // namespace orvalto::linalg::algebra
