// The real linear and quadratic factors of a polynomial.
#pragma once

#include <optional>
#include <vector>

#include "chapters/onevar/rational/product.h"
#include "engine/numeric/roots.h"

namespace orvalto::rational {

// One unrounded root for each factor: a complex one lies above the real axis and stands for its
// conjugate too. The real roots come first and ascend; the pairs follow as they were typed.
using Factors = std::vector<Root>;

struct Factorisation {
  // Roots that the root finder takes for one multiple root are one here too, and so are equal
  // roots of different typed factors.
  Factors separate;
};

// Nothing after ESC, or when the search for roots gives up.
std::optional<Factorisation> factorise(const Product& polynomial);

// x-a or x^2+p*x+q.
Polynomial factor_polynomial(const Root& root);

// Every root of the factor as often as it counts; a complex one takes turns with its conjugate.
std::vector<ComplexNumber> all_roots(const Root& factor);

// The product of all the factors, each with the leading coefficient 1.
Extended factors_value(const Factors& factors, Extended x);

// From a real point to the nearest root; infinite when there is none.
Extended distance_to_roots(const Factors& factors, Extended x);

// Whether a real root lies between a and b, given in either order, or within `margin` of them.
bool has_real_root_in(const Factors& factors, Extended a, Extended b, Extended margin = 0);

}  // namespace orvalto::rational
