// Gradients, and the planes that touch a surface.
#pragma once

#include <optional>
#include <string>

#include "chapters/manyvar/function.h"
#include "engine/numeric/pattern_search.h"

namespace orvalto::manyvar {

// Nothing where the function itself or one of its derivatives has no value.
std::optional<Vector> gradient_at(const Function& function, const PartialDerivatives& partials,
                                  const SearchPoint& point);

// The vector that leads from one point to the other.
Vector difference(const SearchPoint& from, const SearchPoint& to);

// The points r of space with normal * r = offset.
struct Plane {
  Vector normal;
  Extended offset = 0;

  Extended distance_to(const SearchPoint& point) const;
};

// Of the surface z = F(x, y) for two variables, with the normal (F'x, F'y, -1); of the level
// surface through the point for three.
Plane tangent_plane(const SearchPoint& point, Extended value, Vector gradient);

// "z= 2*x+2*y-2" for a function of two variables, "2*x-2 =0" for one of three.
std::string tangent_plane_text(const Plane& plane, std::size_t variables);
// "x-2*z= 3"
std::string plane_equation_text(const Plane& plane);

}  // namespace orvalto::manyvar
