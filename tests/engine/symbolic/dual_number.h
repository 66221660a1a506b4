// Differentiation by dual numbers. A dual number over dual numbers carries second derivatives.
#pragma once

#include <cmath>
#include <concepts>
#include <string_view>

namespace orvalto::symbolic_test {

// A value together with its derivative. Each operator applies the matching rule of differentiation
// to the slopes, and since T may itself be a Dual, the same code yields second derivatives.
template <typename T>
struct Dual {
  T value{};
  T slope{};

  // Implicit on purpose: with the operators as friends inside the class, constants convert on
  // either side, as in 1 / x.
  Dual(long double constant) : value(constant), slope(0) {}
  Dual(T at, T derivative) : value(at), slope(derivative) {}

  friend Dual operator+(Dual a, Dual b) { return {a.value + b.value, a.slope + b.slope}; }
  friend Dual operator-(Dual a, Dual b) { return {a.value - b.value, a.slope - b.slope}; }
  friend Dual operator*(Dual a, Dual b) {
    return {a.value * b.value, a.slope * b.value + a.value * b.slope};
  }
  friend Dual operator/(Dual a, Dual b) {
    const T quotient = a.value / b.value;
    // The quotient rule, using the quotient already found: for 6/3 with slopes 1 and 2 it gives
    // (1-2*2)/3 = -1.
    return {quotient, (a.slope - quotient * b.slope) / b.value};
  }
};

// Ends the recursion at plain numbers. A name not listed is treated as ent.
template <std::floating_point T>
T function_value(std::string_view name, T x) {
  if (name == "sin") return std::sin(x);
  if (name == "cos") return std::cos(x);
  if (name == "tan") return std::tan(x);
  if (name == "cot") return 1 / std::tan(x);
  if (name == "arcsin") return std::asin(x);
  if (name == "arccos") return std::acos(x);
  if (name == "arctan") return std::atan(x);
  // Gives angles between 0 and π without a jump at 0: for -1 it is 3π/4, where atan(1/x) would
  // give -π/4.
  if (name == "arccot") return std::atan2(T(1), x);
  if (name == "sinh") return std::sinh(x);
  if (name == "cosh") return std::cosh(x);
  if (name == "tanh") return std::tanh(x);
  if (name == "coth") return 1 / std::tanh(x);
  if (name == "exp") return std::exp(x);
  if (name == "ln") return std::log(x);
  if (name == "sqrt") return std::sqrt(x);
  if (name == "abs") return std::abs(x);
  if (name == "sgn") return (x > 0) - (x < 0);
  return std::floor(x);
}

template <typename T>
Dual<T> function_value(std::string_view name, Dual<T> x);

// When x is a Dual, at() returns here for the inner number, which is how the slope gets a slope of
// its own.
template <typename T>
T function_slope(std::string_view name, T x) {
  const auto at = [&](std::string_view function) { return function_value(function, x); };
  // The functions whose names begin with co, and their inverses, have the negated slope; cosh does
  // not match and keeps the plus sign.
  const T sign = name.ends_with("cos") || name.ends_with("cot") || name == "coth" ? -1 : 1;
  if (name == "sin") return at("cos");
  if (name == "cos") return sign * at("sin");
  if (name == "tan" || name == "cot") return sign * (1 + at(name) * at(name));
  if (name == "arcsin" || name == "arccos") return sign / function_value("sqrt", (1 - x) * (1 + x));
  if (name == "arctan" || name == "arccot") return sign / (1 + x * x);
  if (name == "sinh") return at("cosh");
  if (name == "cosh") return at("sinh");
  if (name == "tanh") return sign / at("cosh") / at("cosh");
  if (name == "coth") return sign / at("sinh") / at("sinh");
  if (name == "exp") return at("exp");
  if (name == "ln") return 1 / x;
  if (name == "sqrt") return at("sqrt") / (2 * x);
  return name == "abs" ? at("sgn") : T(0);
}

// The chain rule: the slope of the function at x.value times the slope of x.
template <typename T>
Dual<T> function_value(std::string_view name, Dual<T> x) {
  return {function_value(name, x.value), function_slope(name, x.value) * x.slope};
}

}  // namespace orvalto::symbolic_test
