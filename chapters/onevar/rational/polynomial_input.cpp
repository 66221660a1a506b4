/*
 * Turns a typed text into a Product, or into an error message, by recursive descent over the
 * compiled text. A sum reads products, a product reads powers and reciprocals, and a bracketed
 * operand leads back to a sum; the methods share the unread rest of the text and move it forward
 * as they read. Values travel twice, as a rounded Extended and, where it is known, as a decimal
 * without rounding, and the two must be changed together. The checks on the whole text stand
 * around that reading.
 */
#include "chapters/onevar/rational/polynomial_input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "chapters/onevar/rational/polynomial_check.h"
#include "engine/formula/decimal.h"
#include "engine/formula/formula.h"
#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "engine/numeric/exact_number.h"
#include "platform/text.h"

namespace orvalto::rational {
namespace {

constexpr std::string_view NO_POLYNOMIAL = " Syntax error!";
constexpr std::string_view NO_EXPANSION = " Error!";

// The expansion keeps so many polynomials at a time.
constexpr int MAX_EXPANSION_SLOTS = 10;

// p, q and π have the digits of a Real6 only, and may be raised to the highest power.
Extended noise_of(std::string_view compiled) {
  std::vector<Extended> stored;
  for (const char letter : {'P', 'Q', PI_LETTER}) {
    if (contains(compiled, letter)) stored.push_back(FormulaVariables[letter]);
  }
  // Raising to the power 14 makes a small relative error about 14 times as large.
  return std::max(ARITHMETIC_NOISE, MAX_RATIONAL_DEGREE * rounding_error_of(stored));
}

const DecimalPolynomial EXACT_ONE{{ExactNumber(1)}};

// A higher power of a decimal takes more digits than is worth the time; such a power is exact only
// where its value is a short binary fraction.
constexpr int MAX_EXACT_EXPONENT = 64;

std::optional<DecimalPolynomial> exact_power(const std::optional<DecimalPolynomial>& base,
                                             int exponent, Extended value) {
  // Beyond the limit the base is not consulted: 2^100 goes by its Extended value.
  if (std::abs(exponent) > MAX_EXACT_EXPONENT) return decimal_constant(value);
  if (!base) return std::nullopt;
  DecimalPolynomial power = EXACT_ONE;
  for (int i = 0; i < std::abs(exponent); ++i) power = decimal_product(power, *base);
  // Exponent 0 skips the loop and gives 1, as std::pow does for the rounded value; -3 multiplies
  // three times and then inverts.
  return exponent < 0 ? decimal_reciprocal(power) : power;
}

// The value that the evaluator gives a number, to the last digit.
std::optional<DecimalPolynomial> exact_number(std::string_view text) {
  // The view may end in the middle of a longer text, while the scan below needs a terminator to
  // stop at.
  const std::string terminated(text);
  const char* next = terminated.c_str();
  DecimalParts parts;
  if (!read_decimal_parts(next, parts) || *next != '\0') return std::nullopt;
  return decimal_constant(parts);
}

// Reads a compiled text, whose grammar the compiler has checked. Every method reads one part, and
// gives nothing when that is refused.
class PolynomialReader {
 public:
  explicit PolynomialReader(std::string_view compiled)
      : rest_(compiled), noise_(noise_of(compiled)) {}

  std::string_view error() const { return error_; }

  // A single term is handed back with its factors intact, so (x-1)^3 remains three linear factors,
  // whereas x^3-1 becomes one cubic factor. The loop condition looks at the next character without
  // a length test; the comma that ends the compiled text is still there to be looked at.
  std::optional<Product> sum() {
    std::vector<Product> terms;
    do {
      const bool negative = !take('+') && take('-');
      const auto term = product();
      if (!term) return std::nullopt;
      terms.push_back(*term);
      if (negative) terms.back().scale *= -1;
      if (negative && terms.back().exact_scale) {
        terms.back().exact_scale = decimal_product(*terms.back().exact_scale, {{ExactNumber(-1)}});
      }
    } while (is_one_of(rest_.front(), "+-"));
    return terms.size() == 1 ? terms.front() : added(terms);
  }

 private:
  bool take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  // `start` must be an earlier state of rest_. Both end at the same place, so the lengths tell
  // what was read: from "2^3*X," to "*X," it is 6-3 characters, "2^3".
  std::string_view read_since(std::string_view start) const {
    return start.substr(0, start.size() - rest_.size());
  }

  // Callers that receive nothing pass it on without refusing again, so the message of the
  // innermost refusal survives.
  std::nullopt_t refuse(std::string_view message) {
    error_ = message;
    return std::nullopt;
  }

  // A constant is a Product without factors; power() recognises it by that.
  Product constant(Extended value, std::optional<DecimalPolynomial> exact) const {
    return {.scale = value, .noise = noise_, .exact_scale = std::move(exact)};
  }

  // Where every term is known without rounding, the sum is too, and nothing in it cancels to noise.
  Product added(const std::vector<Product>& terms) const {
    std::optional<DecimalPolynomial> exact = DecimalPolynomial{{ExactNumber()}};
    for (const Product& term : terms) {
      const std::optional<DecimalPolynomial> expansion = term.exact_expansion();
      // One term that is not known exactly empties the total for good, and the rounded sum below
      // is used.
      exact = exact && expansion ? std::optional(decimal_sum(*exact, *expansion)) : std::nullopt;
    }
    Polynomial total;
    if (exact) {
      exact = without_top_zeros(*exact);
      total = nearest_values(*exact);
      // A decimal too large for Extended gives an infinite coefficient; the exact result is then
      // dropped as well.
      if (!std::ranges::all_of(total, [](Extended a) { return std::isfinite(a); })) exact.reset();
    }
    if (!exact) {
      total.clear();
      // What the coefficients would be without cancelling, the measure for telling a true
      // remainder from noise.
      Polynomial sizes;
      for (const Product& term : terms) {
        total = polynomial_sum(std::move(total), term.expanded());
        sizes = polynomial_sum(std::move(sizes), term.sizes());
      }
      total = without_noise(std::move(total), sizes, noise_);
    }
    // Factors must end with their leading coefficient. After (x^2+x)-x^2 the degree is 1, so two
    // coefficients stay; a single one becomes a constant.
    total.resize(polynomial_degree(total) + 1);
    if (total.size() == 1) return constant(total.front(), exact);
    return {.scale = 1,
            .factors = {total},
            .noise = noise_,
            .exact_scale = EXACT_ONE,
            .exact_factors = {exact}};
  }

  // Changes `left` in place and returns false when the degree passes 14 or the scale is no longer
  // finite.
  bool multiply(Product& left, const Product& right) const {
    left.scale *= right.scale;
    left.exact_scale = left.exact_scale && right.exact_scale
                           ? std::optional(decimal_product(*left.exact_scale, *right.exact_scale))
                           : std::nullopt;
    // Missing entries are filled with "not known" first; otherwise the exact factors of `right`
    // would slide beside the wrong factors of `left`.
    left.exact_factors.resize(left.factors.size());
    left.exact_factors.insert(left.exact_factors.end(), right.exact_factors.begin(),
                              right.exact_factors.end());
    left.factors.insert(left.factors.end(), right.factors.begin(), right.factors.end());
    left.exact_factors.resize(left.factors.size());
    // Comes before the degree test: 0*x^10*x^10 passes as 0, but x^10*x^10*0 has already failed at
    // degree 20.
    if (left.is_zero()) {
      left.factors.clear();
      left.exact_factors.clear();
    }
    return left.degree() <= MAX_RATIONAL_DEGREE && std::isfinite(left.scale);
  }

  std::optional<Product> product() {
    Product result = constant(1, EXACT_ONE);
    bool dividing = false;
    do {
      // A '/' applies to the next factor alone: 6/2*x goes from 6 to 3 and then to 3x.
      const auto factor = dividing ? reciprocal() : power();
      if (!factor) return std::nullopt;
      if (!multiply(result, *factor)) return refuse(NO_EXPANSION);
      dividing = take('/');
    } while (dividing || take('*'));
    return result;
  }

  std::optional<Product> reciprocal() {
    const std::string_view start = rest_;
    const auto divisor = power();
    if (!divisor) return std::nullopt;
    // A "/x" at the very end gets the general message.
    if (contains(read_since(start), 'X'))
      return refuse(start == "X," ? NO_EXPANSION : NO_POLYNOMIAL);
    // Without x in its text the divisor has no factors, so its scale is its whole value.
    if (divisor->is_zero()) return refuse(NO_EXPANSION);
    const auto& exact = divisor->exact_scale;
    return constant(1 / divisor->scale, exact ? decimal_reciprocal(*exact) : std::nullopt);
  }

  std::optional<Product> power() {
    if (is_function_code(rest_.front())) return function_value();
    const std::string_view start = rest_;
    const auto base = operand();
    if (!base) return std::nullopt;
    const int exponent = take_exponent();
    // Judged by the text and not by the value, so a base in which x cancels is refused too.
    if (exponent < 0 && contains(read_since(start), 'X')) return refuse(NO_POLYNOMIAL);
    if (base->factors.empty()) {
      const Extended value = std::pow(base->scale, exponent);
      return constant(value, exact_power(base->exact_scale, exponent, value));
    }
    Product result = constant(1, EXACT_ONE);
    // The exponent cannot be negative here, since a base with factors contains x. Exponent 0 gives
    // 1, and x^100 stops at the fifteenth multiplication, when the degree passes 14.
    for (int i = 0; i < exponent; ++i) {
      if (!multiply(result, *base)) return refuse(NO_EXPANSION);
    }
    return result;
  }

  // The compiler has left only integers as exponents.
  int take_exponent() {
    int exponent = 1;
    if (take('^')) {
      const char* next = rest_.data();
      read_exponent(next, exponent);
      rest_.remove_prefix(next - rest_.data());
    }
    return exponent;
  }

  // The evaluator gets the call together with its power, as it binds the two in its own way.
  std::optional<Product> function_value() {
    const std::string_view start = rest_;
    rest_.remove_prefix(closing_bracket(rest_, 1) + 1);
    // Called for moving past the exponent; its value is left to the evaluator.
    take_exponent();
    return evaluated(read_since(start));
  }

  std::optional<Product> operand() {
    if (take('X')) {
      // Coefficients begin with the constant, so {0, 1} is x.
      return Product{.scale = 1,
                     .factors = {{0, 1}},
                     .noise = noise_,
                     .exact_scale = EXACT_ONE,
                     .exact_factors = {DecimalPolynomial{{ExactNumber(), ExactNumber(1)}}}};
    }
    if (take('(')) {
      auto inner = sum();
      take(')');
      return inner;
    }
    const std::string_view start = rest_;
    rest_.remove_prefix(is_variable_letter(rest_.front()) ? 1 : number_length(rest_));
    return evaluated(read_since(start));
  }

  std::optional<Product> evaluated(std::string_view text) {
    if (contains(text, 'X')) return refuse(NO_POLYNOMIAL);
    // The piece was cut out of a longer text and needs an end mark of its own. The error flag is
    // shared, so it is read straight after the evaluation.
    const Extended value = evaluate_formula(concat(text, FORMULA_END));
    if (FormulaErrorFlag) return refuse(NO_EXPANSION);
    // A typed 0.1 is taken from its digits, because a binary Extended cannot hold a tenth exactly.
    const bool is_number = is_digit(text.front()) || text.front() == '.';
    return constant(value, is_number ? exact_number(text) : decimal_constant(value));
  }

  // A view into the compiled text, which has to outlive the reader.
  std::string_view rest_;
  Extended noise_;
  std::string_view error_;
};

}  // namespace

PolynomialReading read_polynomial(std::string_view text, Side side) {
  CompiledFormula compiled;
  if (compile_formula(RATIONAL_LETTERS, text, compiled)) return {{}, FormulaErrorText};
  if (!looks_like_polynomial(compiled)) return {{}, std::string(NO_POLYNOMIAL)};
  // The reader takes the compiled text for granted, so compiling and the first check come before
  // it.
  PolynomialReader reader(compiled);
  const auto polynomial = reader.sum();
  if (!polynomial) return {{}, std::string(reader.error())};
  // Counted after the reading, so that a refusal by the reader is reported first.
  if (expansion_slots(compiled) > MAX_EXPANSION_SLOTS) return {{}, std::string(NO_EXPANSION)};

  // The product is kept in factors, yet its multiplied-out coefficients must fit a Real6 as well.
  // A numerator may be 0.
  const bool in_range = std::ranges::all_of(polynomial->expanded(), fits_real6);
  if (!in_range || (side == Side::Denominator && polynomial->is_zero())) {
    return {{}, std::string(NO_EXPANSION)};
  }
  return {*polynomial, {}};
}

}  // namespace orvalto::rational
