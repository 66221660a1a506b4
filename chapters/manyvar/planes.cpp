/*
 * Builds the plane that touches a surface from a point and a gradient, and writes it as text. The
 * distance and both forms of the equation are read from the same normal and offset.
 */
#include "chapters/manyvar/planes.h"

#include <cmath>
#include <utility>

#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::manyvar {
namespace {

// The first so many terms of normal * r.
std::string linear_terms(const Plane& plane, std::size_t count) {
  std::string sum;
  for (std::size_t k = 0; k < count; ++k) {
    append_term(sum, format_number(plane.normal[k]), VARIABLE_LETTERS.substr(k, 1));
  }
  return sum;
}

}  // namespace

std::optional<Vector> gradient_at(const Function& function, const PartialDerivatives& partials,
                                  const SearchPoint& point) {
  // The derivatives are given no point: they use the variables as the call of the function leaves
  // them, so it must come first.
  return function(point) ? values_of(partials.compiled) : std::nullopt;
}

Vector difference(const SearchPoint& from, const SearchPoint& to) {
  Vector way;
  for (std::size_t k = 0; k < from.size(); ++k) way.push_back(to[k] - from[k]);
  return way;
}

Extended Plane::distance_to(const SearchPoint& point) const {
  return std::abs(dot(normal, Vector(point.begin(), point.end())) - offset) / length_of(normal);
}

// For F=x^2+y^2 at (1, 1) with the value 2 the normal is (2, 2, -1) and the offset 2+2-2=2, which
// tangent_plane_text writes as z= 2*x+2*y-2.
Plane tangent_plane(const SearchPoint& point, Extended value, Vector gradient) {
  Vector contact(point.begin(), point.end());
  if (contact.size() == 2) {
    contact.push_back(value);
    gradient.push_back(-1);
  }
  const Extended offset = dot(gradient, contact);
  return {std::move(gradient), offset};
}

std::string tangent_plane_text(const Plane& plane, std::size_t variables) {
  std::string sum = linear_terms(plane, variables);
  append_term(sum, format_number(-plane.offset));
  return variables == 2 ? "z= " + sum_or_zero(sum) : sum + " =0";
}

std::string plane_equation_text(const Plane& plane) {
  return concat(linear_terms(plane, plane.normal.size()), "= ", format_number(plane.offset));
}

}  // namespace orvalto::manyvar
