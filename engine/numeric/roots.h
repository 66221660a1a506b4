// All real and complex roots of a real polynomial.
#pragma once

#include <vector>

#include "engine/numeric/exact_number.h"
#include "engine/numeric/matrix.h"
#include "engine/numeric/polynomial.h"

namespace orvalto {

// Whether the last search for roots or eigen data failed: ESC, or numbers out of range.
inline bool NumericFailureFlag = false;

struct Root {
  ComplexNumber value;  // the imaginary part of a real root is exactly 0
  int multiplicity = 1;

  bool is_complex() const { return value.imag() != 0; }
};

// Every root once and unrounded, with its multiplicity. They ascend by real part, real roots come
// first on a tie, and each root above the real axis is followed by its conjugate. A constant has
// no roots; after a failure there are none either, and NumericFailureFlag is set.
//
// Integer coefficients are taken as exact. Others are taken as rounded, and roots count as one
// where the coefficients, to the digits they have, cannot tell them from a multiple root: so hand
// the coefficients over with all the digits there are.
std::vector<Root> distinct_roots(const Polynomial& p);

// The same for coefficients that may be off by this fraction of their size, or more where their
// digits say so: those calculated from a stored value, for example.
std::vector<Root> distinct_roots(const Polynomial& p, Extended least_error);

// The same for coefficients without any error: only roots that agree in about 14 digits are one.
std::vector<Root> exact_roots(const ExactPolynomial& p);

// The same roots as they are shown: rounded by round_root, and each as often as it counts. A
// repeated complex pair is repeated as a pair.
std::vector<ComplexNumber> polynomial_roots(const Polynomial& p);

// Both parts to 5 decimals up to degree 4, else to 3 decimals.
ComplexNumber round_root(ComplexNumber root, int degree);

// Both parts to so many decimals, ties to even. A part of magnitude 20000 or more stays as it is.
ComplexNumber round_parts(ComplexNumber value, int decimals);

// Puts the roots of a polynomial of this degree into the order described above.
void sort_roots(std::vector<Root>& roots, int degree);

}  // namespace orvalto
