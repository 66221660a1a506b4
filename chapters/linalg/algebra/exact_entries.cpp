/*
 * Reads typed entries as fractions of 128-bit whole numbers, so that a decimal such as 0.1 is
 * never rounded to binary. exact_entry gives the text in capitals to a recursive-descent reader.
 * whole_system does this for each entry of a problem, compares the fraction with the evaluator's
 * number and then scales all of them to one denominator. Products and sums that overflow yield
 * nothing, and the callers pass that nothing upwards, so one entry that does not fit leaves the
 * problem without an exact form.
 */
#include "chapters/linalg/algebra/exact_entries.h"

#include <cmath>
#include <utility>

#include "engine/formula/decimal.h"
#include "kit/dialogs/entry_rows.h"
#include "platform/text.h"

namespace orvalto::linalg::algebra {
namespace {

using Value = std::optional<Fraction>;

// Powers beyond this take more digits than 128 bits hold anyway.
constexpr int MAX_EXPONENT = 128;
// How near the evaluator's value must be: it rounds each number and step once.
constexpr Extended AGREEMENT = 1e-15L;

WholeNumber magnitude(WholeNumber a) {
  return a < 0 ? -a : a;
}

// Euclid's method on the magnitudes, so the result is never negative. With 0 and b it gives the
// magnitude of b, which lets reduced turn 0/7 into 0/1.
WholeNumber greatest_common_divisor(WholeNumber a, WholeNumber b) {
  a = magnitude(a);
  b = magnitude(b);
  while (b != 0) a = std::exchange(b, a % b);
  return a;
}

std::optional<WholeNumber> product(WholeNumber a, WholeNumber b) {
  WholeNumber result = 0;
  if (__builtin_mul_overflow(a, b, &result)) return std::nullopt;
  return result;
}

std::optional<WholeNumber> sum(WholeNumber a, WholeNumber b) {
  WholeNumber result = 0;
  if (__builtin_add_overflow(a, b, &result)) return std::nullopt;
  return result;
}

// Keeps the rule of Fraction: lowest terms and the sign in the numerator. 6/-4 first becomes -6/4,
// then the common divisor 2 makes it -3/2.
Value reduced(WholeNumber numerator, WholeNumber denominator) {
  if (denominator == 0) return std::nullopt;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const WholeNumber common = greatest_common_divisor(numerator, denominator);
  return Fraction{numerator / common, denominator / common};
}

Value times(const Fraction& a, const Fraction& b) {
  // Cross-cancelled first, so that nothing grows that need not.
  const WholeNumber left = greatest_common_divisor(a.numerator, b.denominator);
  const WholeNumber right = greatest_common_divisor(b.numerator, a.denominator);
  if (left == 0 || right == 0) return Fraction{0, 1};
  // For 4/9 * 3/8, left is 4 and right is 3, so only 1 * 1 and 3 * 2 are multiplied, giving 1/6.
  const auto numerator = product(a.numerator / left, b.numerator / right);
  const auto denominator = product(a.denominator / right, b.denominator / left);
  if (!numerator || !denominator) return std::nullopt;
  return reduced(*numerator, *denominator);
}

Value divided(const Fraction& a, const Fraction& b) {
  if (b.numerator == 0) return std::nullopt;
  // The swapped fraction may have a negative denominator for a moment; times ends in reduced,
  // which moves the sign back up.
  return times(a, {b.denominator, b.numerator});
}

// Works with the least common denominator, not the plain product, to stay within 128 bits longer:
// for 1/6 + 1/4 the common divisor is 2, so it adds 2 and 3 over 12 and gets 5/12.
Value plus(const Fraction& a, const Fraction& b) {
  const WholeNumber common = greatest_common_divisor(a.denominator, b.denominator);
  const auto left = product(a.numerator, b.denominator / common);
  const auto right = product(b.numerator, a.denominator / common);
  const auto denominator = product(a.denominator / common, b.denominator);
  if (!left || !right || !denominator) return std::nullopt;
  const auto numerator = sum(*left, *right);
  if (!numerator) return std::nullopt;
  return reduced(*numerator, *denominator);
}

// The loop ends at the first power that does not fit, which is 10^39, so a huge exponent costs
// little. Negative exponents invert the finished power: -2 gives 1/100.
Value power_of_ten(int exponent) {
  Fraction power{1, 1};
  for (int i = 0; i < std::abs(exponent); ++i) {
    const Value next = times(power, {10, 1});
    if (!next) return std::nullopt;
    power = *next;
  }
  return exponent < 0 ? divided({1, 1}, power) : Value(power);
}

// Reads a text in capitals by recursive descent; every method moves past what it has read.
class EntryReader {
 public:
  explicit EntryReader(std::string_view text) : rest_(text) {}

  // An entry counts only when it is read to its end; a leftover such as the bracket in "2)" makes
  // the value nothing.
  Value whole() {
    const Value value = sum_of_terms();
    return rest_.empty() ? value : std::nullopt;
  }

 private:
  bool take(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  Value sum_of_terms() {
    Value total = Fraction{0, 1};
    do {
      // Takes at most one sign, which applies to the whole product after it: -2^2 is -4. The loop
      // condition only looks at the next sign and leaves it for this line, so "1-2" adds the term
      // -2.
      const bool negative = !take('+') && take('-');
      Value term = product_of_factors();
      if (!term || !total) return std::nullopt;
      if (negative) term->numerator = -term->numerator;
      total = plus(*total, *term);
    } while (!rest_.empty() && is_one_of(rest_.front(), "+-"));
    return total;
  }

  Value product_of_factors() {
    Value result = power();
    // Works from left to right, so 8/4/2 is 1.
    while (result && !rest_.empty() && is_one_of(rest_.front(), "*/")) {
      const bool dividing = take('/');
      if (!dividing) take('*');
      const Value factor = power();
      if (!factor) return std::nullopt;
      result = dividing ? divided(*result, *factor) : times(*result, *factor);
    }
    return result;
  }

  Value power() {
    const Value base = operand();
    if (!base || !take('^')) return base;
    // The exponent is an optional sign and plain digits, and only one is taken: 2^3^2 leaves "^2"
    // unread, which whole turns into nothing.
    const bool negative = !take('+') && take('-');
    int exponent = 0;
    for (; !rest_.empty() && is_digit(rest_.front()); rest_.remove_prefix(1)) {
      exponent = exponent * 10 + (rest_.front() - '0');
      // Tested after every digit, so the int cannot overflow however long the exponent is.
      if (exponent > MAX_EXPONENT) return std::nullopt;
    }
    Value result = Fraction{1, 1};
    for (int i = 0; i < exponent && result; ++i) result = times(*result, *base);
    // 2^-3 is computed as 8 and then inverted to 1/8; a base of 0 gives nothing here, since
    // divided refuses it.
    return result && negative ? divided({1, 1}, *result) : result;
  }

  Value operand() {
    if (take('(')) {
      const Value inner = sum_of_terms();
      return take(')') ? inner : std::nullopt;
    }
    const std::size_t length = number_length(rest_);
    if (length == 0) return std::nullopt;
    const std::string number(rest_.substr(0, length));
    rest_.remove_prefix(length);
    // The number is copied into a string of its own because the reading below moves a pointer up
    // to a closing '\0'; stopping earlier means that part of the number was not understood.
    const char* next = number.c_str();
    DecimalParts parts;
    if (!read_decimal_parts(next, parts) || *next != '\0' || parts.cut) return std::nullopt;
    const Value scale = power_of_ten(parts.scale);
    // The digits 25 with scale -1 become 25 * 1/10, which is 5/2.
    return scale ? times({parts.digits, 1}, *scale) : std::nullopt;
  }

  std::string_view rest_;
};

// Divides before it multiplies to keep the numbers small: 4 and 6 give 2 * 6 = 12. Once fits is
// false it stays false, and the 1 returned then merely keeps later divisions defined.
WholeNumber least_common_multiple(WholeNumber a, WholeNumber b, bool& fits) {
  const std::optional<WholeNumber> multiple = product(a / greatest_common_divisor(a, b), b);
  fits = fits && multiple;
  return multiple.value_or(1);
}

// The tolerance is a share of the value, so an evaluated 0 is matched by the fraction 0 alone.
bool agrees(const Fraction& exact, Extended value) {
  const Extended fraction =
      static_cast<Extended>(exact.numerator) / static_cast<Extended>(exact.denominator);
  return std::abs(fraction - value) <= AGREEMENT * std::abs(value);
}

}  // namespace

std::optional<Fraction> exact_entry(std::string_view entry) {
  return EntryReader(upper_case(entry)).whole();
}

std::optional<WholeSystem> whole_system(const ProblemText& text, const ComplexMatrix& coefficients,
                                        const ComplexVector& right_sides) {
  const int columns = coefficients.columns();
  // The extra last column holds the right sides, so the same loops read and scale both.
  Matrix<Fraction> fractions(coefficients.rows(), columns + 1);
  const std::vector<std::string> rows = padded_rows(text);
  for (int i = 0; i < coefficients.rows(); ++i) {
    int j = 0;
    for (const std::string& entry : split_row(rows[i])) {
      const Value value = exact_entry(entry);
      const ComplexNumber evaluated = j < columns ? coefficients(i, j) : right_sides[i];
      // A single entry that is inexact, complex or different from the evaluator's number gives up
      // the whole system, as a partly exact one would be of no use to the elimination.
      if (!value || evaluated.imag() != 0 || !agrees(*value, evaluated.real())) return std::nullopt;
      fractions(i, j++) = *value;
    }
  }
  bool fits = true;
  WholeNumber denominator = 1;
  for (const Fraction& entry : fractions.entries()) {
    denominator = least_common_multiple(denominator, entry.denominator, fits);
  }
  WholeSystem whole{WholeMatrix(coefficients.rows(), columns), WholeVector(coefficients.rows()),
                    denominator};
  for (int i = 0; i < coefficients.rows() && fits; ++i) {
    for (int j = 0; j <= columns; ++j) {
      const Fraction& entry = fractions(i, j);
      // The common denominator is a multiple of each entry's own, so this division leaves no
      // remainder. With 1/2 and 1/3 it is 6, and the entries become 3 and 2.
      const std::optional<WholeNumber> scaled =
          product(entry.numerator, denominator / entry.denominator);
      fits = fits && scaled;
      (j < columns ? whole.coefficients(i, j) : whole.right_sides[i]) = scaled.value_or(0);
    }
  }
  if (!fits) return std::nullopt;
  return whole;
}

}  // namespace orvalto::linalg::algebra
