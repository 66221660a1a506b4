// Complex arithmetic in which a part that is only rounding noise becomes 0. That keeps a real
// result real, and a number on the negative axis from slipping to an angle near -π.
//
// A number on the negative real axis has the angle π, or -π when its imaginary part is -0: the
// angle that it was typed with, or that its conjugate, a power, a product or a quotient gives it.
#pragma once

#include <complex>
#include <optional>
#include <vector>

#include "platform/real6.h"

namespace orvalto::zeta {

using Complex = std::complex<Extended>;

struct Polar {
  Extended r = 0;
  Extended phi = 0;
};

// In lowest terms; the denominator is positive.
struct Fraction {
  int numerator = 0;
  int denominator = 1;

  Extended value() const { return static_cast<Extended>(numerator) / denominator; }
};

Extended modulus(Complex z);
// The main value: from -π to π, and 0 for the number 0.
Extended argument(Complex z);

// A number on the negative real axis gets the angle -π when `phi` is negative, else π; any other
// number stays as it is. `phi` is an angle of the number, of any size.
Complex with_angle_sign(Complex z, Extended phi);

// From either form to the other. A given r may be negative, and a given angle of any size; a number
// on the negative axis gets the angle π.
Polar convert_complex_form(Complex z);
Complex convert_complex_form(Polar polar);

Complex sum(Complex a, Complex b);
// A number on the negative axis gets the angle π.
Complex negative(Complex z);
Complex product(Complex a, Complex b);
// The divisor must not be 0.
Complex quotient(Complex a, Complex b);

// The main value, whose angle is the base's times the exponent; nothing for a negative power of 0.
std::optional<Complex> power(Complex base, Fraction exponent);
// Nothing where no real power exists.
std::optional<Extended> real_power(Extended base, Extended exponent);
// The same; a negative base has its odd roots.
std::optional<Extended> real_power(Extended base, Fraction exponent);

// Nothing when the result is too large, or its angle has no digits left.
std::optional<Complex> exponential(Complex z);
// The main value; nothing for 0.
std::optional<Complex> logarithm(Complex z);

// The n numbers that have the same n-th power as `first`, counterclockwise from it.
std::vector<Polar> fellow_roots(Complex first, int n);

}  // namespace orvalto::zeta
