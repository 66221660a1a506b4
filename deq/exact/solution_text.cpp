#include "deq/exact/solution_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/formula/formula_text.h"
#include "kit/text/number_text.h"
#include "kit/text/term_text.h"
#include "platform/text.h"

namespace orvalto::deq {
namespace {

// Two factors that need no brackets; one that is empty or "1" is left out.
std::string product(std::string_view left, std::string_view right) {
  if (left.empty() || left == "1") return std::string(right.empty() ? left : right);
  return right.empty() || right == "1" ? std::string(left) : concat(left, '*', right);
}

std::string bracketed_sum(std::string_view text) {
  return is_sum(text) ? concat('(', text, ')') : std::string(text);
}

// Appends a text that is whole in itself, whatever signs it holds.
void append_summand(std::string& sum, std::string_view text) {
  if (!sum.empty() && !text.starts_with('-')) sum += '+';
  sum += text;
}

// An exponent or a frequency is multiplied by x, so that any rounding of it grows with x: it keeps
// every digit it has, or ten of them.
std::string factor_number(Extended value, Digits digits) {
  constexpr Extended KEPT = 1e-12L;
  std::string text = solution_number(value, digits);
  if (std::abs(number_text_value(text) - value) <= KEPT * std::abs(value)) return text;
  return solution_number(value, std::max(digits, Digits::Many));
}

// "exp(2*x)", "cos(x)"; empty for the factor 0.
std::string function_text(std::string_view name, Extended factor, Digits digits) {
  std::string argument;
  append_term(argument, factor_number(factor, digits), "x");
  return argument.empty() ? argument : concat(name, '(', argument, ')');
}

std::string exp_text(ComplexNumber exponent, Digits digits) {
  return function_text("exp", exponent.real(), digits);
}

std::string polynomial_in_x(const Polynomial& polynomial, Digits digits) {
  std::string text;
  for (int power = 0; power < std::ssize(polynomial); ++power) {
    append_term(text, solution_number(polynomial[power], digits), power_text("x", power));
  }
  return sum_or_zero(text);
}

// The texts of P and Q as P*cos(b*x)+Q*sin(b*x).
std::string waves_text(std::string_view p, std::string_view q, Extended b, Digits digits) {
  std::string text;
  append_term(text, p, function_text("cos", b, digits));
  append_term(text, q, function_text("sin", b, digits));
  return sum_or_zero(text);
}

// A summand without its exponential.
std::string amplitude_text(const Summand& summand, Digits digits) {
  std::string p = polynomial_in_x(summand.cos_polynomial(), digits);
  if (!summand.oscillates()) return p;
  return waves_text(p, polynomial_in_x(summand.sin_polynomial(), digits), summand.exponent.imag(),
                    digits);
}

// Whether the summand is a polynomial times only a cosine or only a sine (or neither).
bool single_wave(const Summand& summand) {
  if (!summand.oscillates()) return true;
  const auto is_zero = [](const Polynomial& p) {
    return std::ranges::all_of(p, [](Extended c) { return c == 0; });
  };
  return is_zero(summand.cos_polynomial()) || is_zero(summand.sin_polynomial());
}

// C1+C2*x+C3*x^2, with the next unused constants.
std::string free_polynomial(int count, int& used_constants) {
  std::string text;
  for (int power = 0; power < count; ++power) {
    append_term(text, constant_name(used_constants++), power_text("x", power));
  }
  return text;
}

std::string root_text(const Root& root, int& used_constants, Digits digits) {
  const std::string exponential = exp_text(root.value, digits);
  std::string p = free_polynomial(root.multiplicity, used_constants);
  if (!root.is_complex()) return exponential.empty() ? p : product(bracketed_sum(p), exponential);
  const std::string q = free_polynomial(root.multiplicity, used_constants);
  std::string waves = waves_text(p, q, root.value.imag(), digits);
  return exponential.empty() ? waves : product(exponential, bracketed_sum(waves));
}

// The one power of x whose coefficient is not 0, if there is one and the summand does not
// oscillate.
std::optional<int> lone_power(const Summand& summand) {
  if (summand.oscillates() || std::ranges::count(summand.coefficients, 0.0L) != summand.degree()) {
    return std::nullopt;
  }
  return static_cast<int>(
      std::ranges::find_if(summand.coefficients, [](ComplexNumber c) { return c != 0.0L; }) -
      summand.coefficients.begin());
}

// A constant times one component of its basis solution; a single term has its sign in front, and
// its number before the constant: 1/2*C3*x*exp(2*x).
void append_basis_term(std::string& sum, std::string_view constant, const Summand& summand,
                       Digits digits) {
  std::string amplitude = amplitude_text(summand, digits);
  if (amplitude == "0") return;
  const std::string exponential = exp_text(summand.exponent, digits);
  if (const std::optional<int> power = lone_power(summand)) {
    std::string number = solution_number(summand.coefficients[*power].real(), digits);
    const bool negative = number.starts_with('-');
    if (negative) number.erase(0, 1);
    const std::string term =
        product(product(number, constant), product(power_text("x", *power), exponential));
    return append_summand(sum, concat(negative ? "-" : "", term));
  }
  const bool negative = amplitude.starts_with('-') && !is_sum(amplitude);
  amplitude = negative ? amplitude.substr(1) : bracketed_sum(amplitude);
  const std::string term = summand.oscillates()
                               ? product(product(constant, exponential), amplitude)
                               : product(product(constant, amplitude), exponential);
  append_summand(sum, concat(negative ? "-" : "", term));
}

}  // namespace

std::string constant_name(int index) {
  return concat('C', index + 1);
}

std::string general_text(std::span<const Root> roots, Digits digits) {
  std::string text;
  int used_constants = 0;
  for (const Root& root : roots) append_summand(text, root_text(root, used_constants, digits));
  return text;
}

std::string particular_text(const Summand& summand, int resonance, Digits digits) {
  // A lone power of x is not split: 1/6*x^3*sin(x), not x*1/6*x^2*sin(x).
  const bool lone_power = summand.degree() > resonance && single_wave(summand) &&
                          std::ranges::count(summand.coefficients, 0.0L) == summand.degree();
  const int shared_power = lone_power ? 0 : resonance;
  Summand rest = summand;
  rest.coefficients.erase(rest.coefficients.begin(), rest.coefficients.begin() + shared_power);

  const std::string lead = product(power_text("x", shared_power), exp_text(rest.exponent, digits));
  std::string amplitude = amplitude_text(rest, digits);
  const bool plain_polynomial = lead.empty() && resonance == 0 && !rest.oscillates();
  if (plain_polynomial) return amplitude.starts_with('-') ? amplitude : '+' + amplitude;
  // A single negative term has its sign in front: -exp(-x), not exp(-x)*(-1).
  const bool negative = amplitude.starts_with('-') && !is_sum(amplitude);
  if (negative) amplitude.erase(0, 1);
  const char* sign = negative ? "-" : "+";
  // And its number first: 1/4*x*sin(2*x), not x*1/4*sin(2*x).
  if (!is_sum(amplitude)) {
    const std::size_t end = amplitude.find('*');
    const std::string number = amplitude.substr(0, end);
    if (!std::isnan(number_text_value(number))) {
      const std::string factors = end == std::string::npos ? "" : amplitude.substr(end + 1);
      return concat(sign, product(product(number, lead), factors));
    }
  }
  return concat(sign, product(lead, as_factor(amplitude)));
}

Extended shown_value(Extended value, Digits digits) {
  return number_text_value(solution_number(value, digits));
}

SummandSum as_shown(SummandSum sum, Digits digits) {
  // A coefficient is P - i*Q, and the texts show P and Q: the rounding of a negative number
  // need not be that of its opposite.
  const auto shown = [digits](ComplexNumber z) {
    return ComplexNumber(shown_value(z.real(), digits), -shown_value(-z.imag(), digits));
  };
  const auto shown_factor = [digits](Extended factor) {
    return number_text_value(factor_number(factor, digits));
  };
  for (Summand& summand : sum) {
    summand.exponent = {shown_factor(summand.exponent.real()),
                        shown_factor(summand.exponent.imag())};
    for (ComplexNumber& coefficient : summand.coefficients) coefficient = shown(coefficient);
  }
  return sum;
}

ExactSolution as_shown(const ExactSolution& solution) {
  ExactSolution shown = solution;
  for (ComponentFunctions& functions : shown.basis) {
    for (SummandSum& sum : functions) sum = as_shown(sum, solution.digits);
  }
  for (SummandSum& sum : shown.particular) sum = as_shown(sum, solution.digits);
  return shown;
}

std::string system_text(const ExactSolution& solution, int component) {
  const Digits digits = solution.digits;
  std::string text;
  for (int k = 0; k < std::ssize(solution.basis); ++k) {
    for (const Summand& summand : solution.basis[k][component]) {
      append_basis_term(text, constant_name(k), summand, digits);
    }
  }
  for (const Summand& summand : solution.particular[component]) {
    const std::string amplitude = amplitude_text(summand, digits);
    const std::string exponential = exp_text(summand.exponent, digits);
    if (!exponential.empty()) {
      append_term(text, amplitude, exponential);
    } else if (amplitude != "0") {
      append_summand(text, amplitude);
    }
  }
  return text;
}

}  // namespace orvalto::deq
