/*
 * Computes with complex numbers while keeping rounding residue out of zeros and remembering on
 * which side of the cut a negative real number lies. Sums drop what is left of cancelled terms.
 * The functions product, quotient and power store the sign of the angle in a zero imaginary part,
 * and argument reads it back as π or -π. Inputs that power, real_power, exponential or logarithm
 * refuse give nothing; quotient makes no such check, so its caller must rule out a zero divisor.
 */
#include "complex/arithmetic.h"

#include <algorithm>
#include <cmath>

namespace orvalto::zeta {
namespace {

// What is left of two terms that cancel: about a hundred units of an Extended's last place.
constexpr Extended CANCELLATION_NOISE = 1e-17L;
// An angle may be a multiple of a π that was stored as a Real6.
constexpr Extended ANGLE_NOISE = 2e-12L;
// Caps the tolerance for an angle at 2e-10, however large the angle is.
constexpr Extended LARGEST_NOISY_ANGLE = 100;

constexpr Extended EXPONENT_LIMIT = 80;
constexpr Extended ANGLE_LIMIT = 1e12L;

Extended clean_sum(Extended a, Extended b) {
  const Extended total = a + b;
  // The bound is relative to a: if a is 1, a total of 5e-18 counts as 0. If a is 0, so is the
  // bound, and b comes through unchanged.
  return std::abs(total) < CANCELLATION_NOISE * std::abs(a) ? 0 : total;
}

Complex natural_power(Complex base, int exponent) {
  Complex result = 1;
  for (; exponent > 0; exponent /= 2) {
    // Squares and multiplies: for the exponent 13 = 1 + 4 + 8 the result collects the 1st, 4th and
    // 8th powers. The exponent 0 gives 1, for a zero base too.
    if (exponent % 2 == 1) result = product(result, base);
    if (exponent > 1) base = product(base, base);
  }
  return result;
}

}  // namespace

Extended modulus(Complex z) {
  return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
}

Extended argument(Complex z) {
  if (z.imag() == 0) return z.real() < 0 ? std::copysign(PI, z.imag()) : 0;
  return std::atan2(z.imag(), z.real());
}

Complex with_angle_sign(Complex z, Extended phi) {
  // The product of -i and -i has the angle -π, so its value -1 gets the imaginary part -0, and
  // argument gives -π instead of π.
  if (z.imag() == 0 && z.real() < 0) z.imag(std::copysign(Extended{0}, phi));
  return z;
}

Polar convert_complex_form(Complex z) {
  return {modulus(z), argument(z)};
}

Complex convert_complex_form(Polar polar) {
  const Extended noise = ANGLE_NOISE * std::min(std::abs(polar.phi), LARGEST_NOISY_ANGLE);
  // A zero of either sign is +0.
  const auto part = [&](Extended unit) { return std::abs(unit) < noise ? 0 : polar.r * unit + 0; };
  return {part(std::cos(polar.phi)), part(std::sin(polar.phi))};
}

Complex sum(Complex a, Complex b) {
  return {clean_sum(a.real(), b.real()), clean_sum(a.imag(), b.imag())};
}

Complex negative(Complex z) {
  // 0 - 0 is +0, whatever the sign of the second.
  return {-z.real(), 0 - z.imag()};
}

// The angles add up, as the polar forms multiply.
Complex product(Complex a, Complex b) {
  const Complex result{clean_sum(a.real() * b.real(), -a.imag() * b.imag()),
                       clean_sum(a.real() * b.imag(), a.imag() * b.real())};
  return with_angle_sign(result, argument(a) + argument(b));
}

Complex quotient(Complex a, Complex b) {
  // Multiplying both sides by the conjugate of b leaves a real divisor, the square of its modulus.
  const Complex result =
      b.imag() == 0 ? a / b.real() : product(a, std::conj(b)) / product(b, std::conj(b)).real();
  return with_angle_sign(result, argument(a) - argument(b));
}

std::optional<Complex> power(Complex base, Fraction exponent) {
  const int m = exponent.numerator;
  if (m < 0 && base == Complex()) return std::nullopt;
  const Extended phi = argument(base) * exponent.value();
  // Whole exponents do without the polar form and its rounding. Others give the root at the
  // principal angle: -8 to the power 1/3 is about 1 + 1.732i, not -2.
  if (exponent.denominator == 1) {
    return with_angle_sign(natural_power(m < 0 ? quotient(1, base) : base, std::abs(m)), phi);
  }
  return with_angle_sign(
      convert_complex_form(Polar{std::pow(modulus(base), exponent.value()), phi}), phi);
}

std::optional<Extended> real_power(Extended base, Extended exponent) {
  const Extended result = std::pow(base, exponent);
  // Catches overflow, 0 to a negative power, and the NaN of a negative base with a fractional
  // exponent.
  if (!std::isfinite(result)) return std::nullopt;
  return result;
}

std::optional<Extended> real_power(Extended base, Fraction exponent) {
  // An odd root of a negative base is taken from its magnitude: -8 to the power 1/3 gives -2, to
  // the power 2/3 it gives 4. This counts on lowest terms, since 2/6 has an even denominator and
  // would give nothing.
  if (base >= 0 || exponent.denominator % 2 == 0) return real_power(base, exponent.value());
  const std::optional<Extended> magnitude = real_power(-base, exponent.value());
  if (magnitude && exponent.numerator % 2 != 0) return -*magnitude;
  return magnitude;
}

std::optional<Complex> exponential(Complex z) {
  if (z.real() >= EXPONENT_LIMIT || std::abs(z.imag()) > ANGLE_LIMIT) return std::nullopt;
  return convert_complex_form(Polar{std::exp(z.real()), z.imag()});
}

std::optional<Complex> logarithm(Complex z) {
  const Polar polar = convert_complex_form(z);
  if (polar.r == 0) return std::nullopt;
  return Complex(std::log(polar.r), polar.phi);
}

std::vector<Polar> fellow_roots(Complex first, int n) {
  std::vector<Polar> roots(n, convert_complex_form(first));
  // The angles are not brought back below π: from the root 2 with n = 3 come 0, 2π/3 and 4π/3.
  for (int k = 1; k < n; ++k) roots[k].phi += 2 * PI * k / n;
  return roots;
}

}  // namespace orvalto::zeta
