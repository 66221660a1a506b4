/*
 * Evaluates a formula text and its derivatives at one point by recursive descent, carrying
 * truncated Taylor series instead of single numbers. The sum, product, power and operand steps of
 * the reader call one another and eat the shared rest of the text from the front, so each must
 * leave it exactly behind what it has read. At the end nothing may be left over, and the
 * coefficients are turned into derivatives.
 */
#include "tests/deq/text_series.h"

#include <cmath>
#include <complex>
#include <stdexcept>
#include <string>
#include <valarray>

#include "platform/text.h"

namespace orvalto::deq {
namespace {

// The value and five derivatives; coefficient k belongs to the k-th power of the distance from x.
constexpr std::size_t LENGTH = Derivatives().size();

// The Taylor coefficients at one point.
using Series = std::valarray<Extended>;

Series constant(Extended value) {
  // A valarray of a given length starts as zeros, and arithmetic between two of them needs equal
  // lengths, so each series has LENGTH entries.
  Series series(LENGTH);
  series[0] = value;
  return series;
}

Series times(const Series& a, const Series& b) {
  Series product(LENGTH);
  for (std::size_t i = 0; i < LENGTH; ++i) {
    // Terms beyond LENGTH are dropped, as they cannot reach a lower coefficient. x*x at 3 is (3,
    // 1) times (3, 1), which gives 9, 6, 1.
    for (std::size_t j = 0; i + j < LENGTH; ++j) product[i + j] += a[i] * b[j];
  }
  return product;
}

// The real part of factor * exp(turn * argument), for a linear argument.
Series exponential(const Series& argument, std::complex<Extended> turn,
                   std::complex<Extended> factor) {
  Series series(LENGTH);
  factor *= std::exp(turn * argument[0]);
  for (std::size_t k = 0; k < LENGTH; ++k) {
    series[k] = factor.real();
    // Each pass turns the k-th term into the next one, so that the factorial builds up in the
    // division.
    factor *= turn * argument[1] / Extended(k + 1);
  }
  return series;
}

struct Reader {
  std::string_view rest;
  Extended x;
  std::span<const Extended> constants;

  bool take(std::string_view piece) {
    if (!rest.starts_with(piece)) return false;
    rest.remove_prefix(piece.size());
    return true;
  }

  Extended number() {
    // stold alone would also accept blanks, a sign or "inf" here, so the first character must be a
    // digit.
    if (rest.empty() || !is_digit(rest.front())) throw std::runtime_error(concat("at ", rest));
    std::size_t length = 0;
    const Extended value = std::stold(std::string(rest), &length);
    rest.remove_prefix(length);
    return value;
  }

  Series closed_sum() {
    Series inside = sum();
    if (!take(")")) throw std::runtime_error("a bracket stays open");
    return inside;
  }

  Series operand() {
    if (take("(")) return closed_sum();
    if (take("exp(")) return exponential(closed_sum(), 1, 1);
    if (take("cos(")) return exponential(closed_sum(), {0, 1}, 1);
    // The real part of -i * exp(i * a) is sin(a).
    if (take("sin(")) return exponential(closed_sum(), {0, 1}, {0, -1});
    if (take("π"_cp)) return constant(PI);
    if (take("√"_cp)) return constant(std::sqrt(number()));
    if (take("C")) {
      // C0 wraps round to the largest index and is refused by the same check as one that is too
      // high.
      const auto index = static_cast<std::size_t>(number()) - 1;
      if (index >= constants.size()) throw std::runtime_error("one constant too many");
      return constant(constants[index]);
    }
    if (!take("x")) return constant(number());
    Series series = constant(x);
    series[1] = 1;
    return series;
  }

  Series power() {
    const Series base = operand();
    Series result = constant(1);
    for (int k = take("^") ? static_cast<int>(number()) : 1; k > 0; --k) {
      result = times(result, base);
    }
    return result;
  }

  // Only constants divide.
  Series product() {
    Series result = power();
    for (;;) {
      if (take("*")) {
        result = times(result, power());
      } else if (take("/")) {
        result /= power()[0];
      } else {
        return result;
      }
    }
  }

  Series sum() {
    // A leading minus is subtracted from 0 by the loop, so -x^2 is -(x^2).
    Series result = rest.starts_with('-') ? constant(0) : product();
    for (;;) {
      if (take("+")) {
        result += product();
      } else if (take("-")) {
        result -= product();
      } else {
        return result;
      }
    }
  }
};

}  // namespace

Derivatives derivatives_of_text(std::string_view text, Extended x,
                                std::span<const Extended> constants) {
  Reader reader{text, x, constants};
  const Series series = reader.sum();
  if (!reader.rest.empty()) throw std::runtime_error(concat("left over: ", reader.rest));
  Derivatives derivatives;
  // The k-th derivative is k! times the coefficient: x^3 at 2 has 8, 12, 6, 1 and so gives 8, 12,
  // 12, 6, 0, 0.
  for (std::size_t k = 0; k < LENGTH; ++k) derivatives[k] = series[k] * std::tgamma(k + 1.0L);
  return derivatives;
}

}  // namespace orvalto::deq
