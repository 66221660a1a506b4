/*
 * Turns problems and results into the strings that the listings print, without printing or keeping
 * any state. Numbers become text first, and sums are then built term by term with append_term.
 * Values go through significant_text where a tiny one must not read as 0, and held_text further
 * cuts the digits to those that the error of the value leaves.
 */
#include "chapters/linalg/algebra/texts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "kit/dialogs/entry_rows.h"
#include "kit/text/number_text.h"
#include "kit/text/scientific.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::linalg::algebra {
namespace {

// quadric_equation_text pairs rows[k] of the problem with entry k, so this order is also that of
// the coefficient rows. The normal form has no mixed terms and jumps from the squares to
// FIRST_LINEAR_TERM.
constexpr std::array<std::string_view, QUADRIC_COEFFICIENTS> QUADRIC_TERMS{
    "x^2", "y^2", "z^2", "x*y", "x*z", "y*z", "x", "y", "z", ""};
constexpr std::size_t FIRST_LINEAR_TERM = 6;
constexpr std::string_view UNKNOWN_TEXT = "??";

std::string bound_variable_text(const GeneralSolution& solution, int variable) {
  std::string sum = number_text(solution.particular[variable]);
  // A leading 0 is dropped so that the terms can stand alone; sum_or_zero covers the case that
  // none follows.
  if (sum == "0") sum.clear();
  for (std::size_t k = 0; k < solution.directions.size(); ++k) {
    // directions[k] belongs to free_variables[k]: its component for this variable is the
    // coefficient of that parameter.
    append_term(sum, number_text(solution.directions[k][variable]),
                numbered_variable(solution.free_variables[k]), TermGap::Blank);
  }
  return sum_or_zero(sum);
}

}  // namespace

std::string significant_text(Extended value) {
  constexpr int DIGITS = 4;
  std::string text = format_number(value);
  const auto nearest = static_cast<double>(value);
  // A value too small for a double has become 0 here and keeps the text "0".
  if (text != "0" || nearest == 0) return text;
  return concat(value < 0 ? "-" : "", exponent_form(to_scientific(nearest, DIGITS)));
}

std::string held_text(Extended value, Extended relative_error) {
  constexpr int ALL_SHOWN = 15;
  if (relative_error == 0 || value == 0) return significant_text(value);
  // An error that could not be measured (infinite, or no number) leaves no digit.
  const Extended held = std::floor(-std::log10(relative_error));
  // The test is negated because comparisons with NaN are false; written as held < 1 it would let
  // NaN pass.
  if (!(held >= 1)) return std::string(UNKNOWN_TEXT);
  if (held >= ALL_SHOWN) return significant_text(value);
  const auto digits = static_cast<int>(held);
  const Extended magnitude = std::floor(std::log10(std::abs(value)));
  // Zeros before the point would pass for digits: the power of ten says where they end.
  if (digits <= magnitude) {
    // For 123.456 with a relative error of 0.002, held is 2 and the magnitude is 2, so two digits
    // are written with a power of ten.
    return concat(value < 0 ? "-" : "",
                  exponent_form(to_scientific(static_cast<double>(value), digits)));
  }
  // The unit is the place of the last digit that holds. For 3.14159 with a relative error of
  // 0.002, two digits hold, the unit is 0.1, and rint(31.4159) * 0.1 gives 3.1.
  const Extended unit = std::pow(10.0L, magnitude - static_cast<Extended>(digits - 1));
  return significant_text(std::rint(value / unit) * unit);
}

std::string number_text(ComplexNumber value) {
  return complex_text(format_number(value.real()), format_number(value.imag()));
}

std::string vector_text(const RealVector& vector) {
  return vector_text(ComplexVector(vector.begin(), vector.end()));
}

std::string vector_text(const ComplexVector& vector) {
  std::string components;
  for (const ComplexNumber& component : vector) append_entry(components, number_text(component));
  return concat('(', trimmed(components), ')');
}

std::string equation_text(std::string_view row) {
  const std::vector<std::string> entries = split_row(row);
  // The last entry is the right side, so the row must have at least one entry.
  const auto coefficients = std::span(entries).first(entries.size() - 1);
  return concat(linear_form_text(coefficients), " =", entries.back());
}

std::vector<std::string> solution_lines(const GeneralSolution& solution) {
  std::vector<std::string> lines;
  for (int variable = 0; variable < std::ssize(solution.particular); ++variable) {
    if (std::ranges::count(solution.free_variables, variable) > 0) continue;
    lines.push_back(
        concat(numbered_variable(variable), "= ", bound_variable_text(solution, variable)));
  }
  return lines;
}

std::string build_characteristic_polynomial_text(const Polynomial& monic) {
  // det(A - x*I) is (-1)^n times the monic polynomial. For the 3x3 identity, x^3-3*x^2+3*x-1 has
  // odd degree, so all signs turn and the constant becomes 1, the determinant.
  const int sign = polynomial_degree(monic) % 2 == 0 ? 1 : -1;
  // The constant is the determinant, which is exactly 0 where it is not significant.
  std::vector<std::string> coefficients{significant_text(sign * monic.front())};
  for (std::size_t k = 1; k < monic.size(); ++k) {
    coefficients.push_back(format_number(sign * monic[k]));
  }
  return polynomial_text(coefficients);
}

std::string quadric_equation_text(const ProblemText& quadric) {
  std::string sum;
  for (int k = 0; k < QUADRIC_COEFFICIENTS; ++k) {
    append_term(sum, trimmed(quadric.rows[k]), QUADRIC_TERMS[k]);
  }
  return concat(sum_or_zero(sum), " =0");
}

std::string normal_form_text(const NormalForm& form) {
  std::string sum;
  for (std::size_t k = 0; k < form.squares.size(); ++k) {
    append_term(sum, significant_text(form.squares[k]), QUADRIC_TERMS[k]);
  }
  for (std::size_t k = 0; k < form.linear.size(); ++k) {
    append_term(sum, significant_text(form.linear[k]), QUADRIC_TERMS[FIRST_LINEAR_TERM + k]);
  }
  append_term(sum, significant_text(form.constant));
  return concat(sum, " =0");
}

}  // namespace orvalto::linalg::algebra
