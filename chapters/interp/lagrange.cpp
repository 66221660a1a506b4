#include "chapters/interp/lagrange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chapters/interp/number_style.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::interp {
namespace {

// What each step of an evaluation may add, relative to the magnitudes of its terms.
constexpr Extended EVALUATION_ROUNDING = 4 * std::numeric_limits<Extended>::epsilon();

// What the text is a polynomial of: x itself, or x / unit - shift, whose powers neither cancel
// each other far from 0 nor leave the number domain where the points lie far apart.
struct Variable {
  Extended unit = 1;
  // x is divided by a small unit, and multiplied by the inverse of any other: the reader takes no
  // quotient of two large numbers.
  bool divides = false;
  Extended factor = 1;
  Extended shift = 0;
  std::string text = "x";

  Extended of(Extended x) const { return (divides ? x / factor : x * factor) - shift; }
};

// In a power of ten near half the span of the points, shifted by a whole number of them near the
// middle: (x/10+2), (x*1E-6-512).
Variable centred_variable(SortedPoints points) {
  constexpr int PLAIN_POWERS = 3;
  const Extended half_span = (points.back().x - points.front().x) / 2;
  const int power = static_cast<int>(std::floor(std::log10(half_span)));
  Variable variable;
  std::string text = "x";
  if (power != 0) {
    variable.divides = power > 0 && power <= PLAIN_POWERS;
    const int factor_power = variable.divides ? power : -power;
    const std::string factor = std::abs(factor_power) <= PLAIN_POWERS
                                   ? formula_number(std::pow(10.0L, factor_power), 1)
                                   : concat("1E", factor_power);
    variable.factor = number_text_value(factor);
    variable.unit = variable.divides ? variable.factor : 1 / variable.factor;
    text += (variable.divides ? '/' : '*') + factor;
  }
  variable.shift = std::round((points.front().x + half_span) / variable.unit);
  if (variable.shift != 0) append_term(text, formula_number(-variable.shift, MOST_FORMULA_DIGITS));
  variable.text = text == "x" ? text : concat('(', text, ')');
  return variable;
}

// The coefficients of the powers of the variable.
Polynomial coefficients_in(const LagrangePolynomial& polynomial, const Variable& variable) {
  const auto& [points, differences] = polynomial;
  Extended scale = std::pow(variable.unit, static_cast<Extended>(points.size() - 1));
  Polynomial sum{differences.back() * scale};
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    scale /= variable.unit;
    sum = polynomial_product(sum, {-variable.of(points[i].x), 1});
    sum.front() += differences[i] * scale;
  }
  return sum;
}

Polynomial without_noise(Polynomial coefficients, SortedPoints points, const Variable& variable) {
  const Extended farthest =
      std::max(std::fabs(variable.of(points.front().x)), std::fabs(variable.of(points.back().x)));
  const Extended noise = noise_level(points);
  Extended power = 1;
  for (Extended& coefficient : coefficients) {
    if (std::fabs(coefficient) * power < noise) coefficient = 0;
    power *= farthest;
  }
  return coefficients;
}

// The polynomial at its points, and halfway between them.
std::vector<ValueCheck> text_checks(const LagrangePolynomial& polynomial) {
  const std::vector<DataPoint>& points = polynomial.points;
  std::vector<ValueCheck> checks;
  for (std::size_t i = 0; i < points.size(); ++i) {
    checks.push_back({points[i].x, points[i].y});
    if (i + 1 == points.size()) break;
    // As the formula reader holds it.
    const Extended middle = Real6((points[i].x + points[i + 1].x) / 2);
    if (const auto value = lagrange_value(polynomial, middle)) checks.push_back({middle, *value});
  }
  return checks;
}

// Whether the polynomial with its coefficients as written gives the values to be checked.
bool gives_values(const Polynomial& written, const Variable& variable,
                  std::span<const ValueCheck> checks, Extended height) {
  return std::ranges::all_of(checks, [&](const ValueCheck& check) {
    return keeps_value(polynomial_value(written, variable.of(check.x)), check.value, height);
  });
}

// ((a3*x+a2)*x+a1)*x+a0: far from 0 the powers of x grow beyond what the formula reader lets
// cancel, while each step of this form adds no more than a coefficient.
std::string nested_text(std::span<const std::string> coefficients, const std::string& base) {
  std::string sum;
  for (std::size_t i = coefficients.size(); i-- > 0;) {
    std::string next;
    if (sum.find('x') != std::string::npos) {
      next = concat(as_factor(sum), '*', base);
    } else if (!sum.empty()) {
      append_term(next, sum, base);
    }
    append_term(next, coefficients[i]);
    sum = next;
  }
  return sum_or_zero(sum);
}

}  // namespace

LagrangePolynomial lagrange_interpolation(SortedPoints all_points) {
  const SortedPoints points = first_points(all_points, MAX_LAGRANGE_POINTS);
  std::vector<Extended> differences;
  for (const DataPoint& point : points) differences.push_back(point.y);
  for (std::size_t order = 1; order < points.size(); ++order) {
    for (std::size_t i = points.size() - 1; i >= order; --i) {
      differences[i] = (differences[i] - differences[i - 1]) / (points[i].x - points[i - order].x);
    }
  }
  return {{points.begin(), points.end()}, differences};
}

std::optional<Extended> lagrange_value(const LagrangePolynomial& polynomial, Extended x) {
  const auto& [points, differences] = polynomial;
  Extended value = differences.back();
  Extended magnitude = std::fabs(value);
  for (std::size_t i = points.size() - 1; i-- > 0;) {
    value = value * (x - points[i].x) + differences[i];
    magnitude = magnitude * std::fabs(x - points[i].x) + std::fabs(differences[i]);
  }
  // The y were rounded when stored, and each of them moves the value by its cardinal function.
  Extended from_points = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Extended cardinal = 1;
    for (std::size_t j = 0; j < points.size(); ++j) {
      if (j != i) cardinal *= (x - points[j].x) / (points[i].x - points[j].x);
    }
    from_points += std::fabs(cardinal) * stored_rounding(points[i].y);
  }
  const Extended bound =
      from_points + magnitude * EVALUATION_ROUNDING * static_cast<Extended>(points.size());
  return sure_value(value, bound, std::max(std::fabs(value), data_height(points)));
}

Polynomial lagrange_coefficients(const LagrangePolynomial& polynomial) {
  return coefficients_in(polynomial, Variable{});
}

std::optional<std::string> lagrange_text(const LagrangePolynomial& polynomial) {
  const std::vector<ValueCheck> checks = text_checks(polynomial);
  const Extended height = data_height(polynomial.points);
  for (const Variable& variable : {Variable{}, centred_variable(polynomial.points)}) {
    const Polynomial coefficients =
        without_noise(coefficients_in(polynomial, variable), polynomial.points, variable);
    const auto style = faithful_style([&](const NumberStyle& tried) {
      Polynomial written = coefficients;
      for (Extended& coefficient : written) coefficient = tried.rounded(coefficient);
      return gives_values(written, variable, checks, height);
    });
    if (!style) continue;
    std::vector<std::string> texts;
    if (style->digits) {
      DigitsEach digits(coefficients.size(), *style->digits);
      spare_digits(
          digits, [](std::size_t) { return 0; },
          [&](const DigitsEach& tried) {
            Polynomial written = coefficients;
            for (std::size_t i = 0; i < written.size(); ++i)
              written[i] = digits_value(written[i], tried[i]);
            return gives_values(written, variable, checks, height);
          });
      for (std::size_t i = 0; i < coefficients.size(); ++i)
        texts.push_back(digits_text(coefficients[i], digits[i]));
    } else {
      for (const Extended coefficient : coefficients) texts.push_back(style->text(coefficient));
    }
    const std::string& base = variable.text;
    for (const std::string& text : {polynomial_text(texts, base), nested_text(texts, base)}) {
      if (reads_back(text, checks, height)) return text;
    }
  }
  return std::nullopt;
}

}  // namespace orvalto::interp
