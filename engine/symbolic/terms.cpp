/*
 * Cuts one level of a compiled text into signed terms and factors, does arithmetic on them and
 * writes them back as text. read_sum hands each piece to read_term, which sends its factors
 * through multiply, so numbers are folded and equal bases merged while the text is being read.
 * sum_text and term_text go the other way and derive the signs, "*" and "/" from the coefficient
 * and the exponents.
 */
#include "engine/symbolic/terms.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

bool starts_call(std::string_view text) {
  return text.size() > 2 && is_function_code(text.front());
}

// A text that ends with ")" has no power of its own: the caret in (X^2) belongs to the inside. If
// what follows the last caret is no integer, the whole text becomes the base, with exponent 1.
Factor read_factor(std::string_view text) {
  const std::size_t caret = text.ends_with(')') ? NOT_FOUND : text.rfind('^');
  const std::optional<int> exponent =
      caret == NOT_FOUND ? std::nullopt : parse_integer(text.substr(caret + 1));
  if (!exponent) return {std::string(text)};
  const std::string_view base = text.substr(0, caret);
  if (starts_call(base)) return {call_text(base.front(), text.substr(1))};
  return {std::string(base), *exponent};
}

// Hands each factor of a product to `use`, and tells whether the signs in it make it negative.
template <typename Use>
bool read_factors(std::string_view text, Use use) {
  bool negative = false;
  for (bool divisor = false;;) {
    for (; text.starts_with('+') || text.starts_with('-'); text.remove_prefix(1)) {
      if (text.front() == '-') negative = !negative;
    }
    const std::size_t end = find_top_level(text, "*/");
    Factor factor = read_factor(text.substr(0, end));
    // The division sign concerns just the next factor: X/Y*Z gives the exponents 1, -1 and 1.
    if (divisor) factor.exponent = -factor.exponent;
    use(factor);
    if (end == NOT_FOUND) return negative;
    divisor = text[end] == '/';
    text.remove_prefix(end + 1);
  }
}

Term read_term(std::string_view text) {
  Term term;
  if (read_factors(text, [&](const Factor& factor) { multiply(term, factor); })) {
    term.coefficient = -term.coefficient;
  }
  return term;
}

void append_power(std::string& text, const Factor& factor) {
  const int exponent = std::abs(factor.exponent);
  if (exponent == 1) {
    text += factor.base;
  } else if (starts_call(factor.base)) {
    text += concat('(', factor.base, ")^", exponent);
  } else {
    text += concat(factor.base, '^', exponent);
  }
}

void append_unsigned_term(std::string& text, const Term& term) {
  const std::size_t start = text.size();
  // A unit coefficient is left out unless the term would then be empty or begin with a divisor:
  // 1/X needs its 1.
  if (!term.coefficient.is_unit() || term.factors.empty() || term.factors.front().exponent < 0) {
    text += magnitude_text(term.coefficient);
  }
  for (const Factor& factor : term.factors) {
    if (text.size() > start) text += factor.exponent < 0 ? '/' : '*';
    append_power(text, factor);
  }
}

// x/1.5 reads well as 2/3*x, but x/9.81 does not as 100/981*x.
bool is_awkward_quotient(const ExactNumber& dividend, const ExactNumber& divisor,
                         const ExactNumber& quotient) {
  constexpr int MAX_PLAIN_DIVISOR = 9;
  return divisor.decimal &&
         recurring_divisor(quotient) >
             std::max<std::int64_t>(recurring_divisor(dividend), MAX_PLAIN_DIVISOR);
}

// Changes the term only when the exact product exists and reads well. On false the term is
// untouched, so the caller can keep the number as a factor of its own.
bool fold_into_coefficient(Term& term, const ExactNumber& number, int exponent) {
  const std::optional<ExactNumber> power = power_of(number, exponent);
  const std::optional<ExactNumber> product =
      power ? product_of(term.coefficient, *power) : std::nullopt;
  if (!product || (exponent < 0 && is_awkward_quotient(term.coefficient, number, *product))) {
    return false;
  }
  term.coefficient = *product;
  return true;
}

}  // namespace

Sum read_sum(std::string_view text) {
  Sum sum;
  for (const std::string_view piece : split_terms(text)) {
    Term term = read_term(piece);
    // The text "0" therefore gives an empty sum, which sum_text writes as "0" again.
    if (!term.coefficient.is_zero()) sum.push_back(std::move(term));
  }
  return sum;
}

std::string sum_text(const Sum& sum) {
  if (sum.empty()) return "0";
  std::string text;
  for (const Term& term : sum) {
    if (term.coefficient.is_negative()) {
      text += '-';
    } else if (!text.empty()) {
      text += '+';
    }
    append_unsigned_term(text, term);
  }
  return text;
}

std::string term_text(const Term& term) {
  std::string text = term.coefficient.is_negative() ? "-" : "";
  append_unsigned_term(text, term);
  return text;
}

std::optional<Term> read_single_term(std::string_view text) {
  if (is_sum(text)) return std::nullopt;
  return read_term(text);
}

// The bracket behind the function code must close at the very end: a(X)*a(Y) begins with a call
// but is none as a whole.
char called_function(std::string_view text) {
  return starts_call(text) && closing_bracket(text, 1) == text.size() - 1 ? text.front() : 0;
}

// The base must end with its closing bracket. For (X+1) one character is skipped, for a(2*X) two.
// The result is a view into `base`, so it is valid no longer than that text.
std::string_view inside(std::string_view base) {
  const std::size_t start = is_bracket(base) ? 1 : 2;
  return base.substr(start, base.size() - start - 1);
}

std::string call_text(char function, std::string_view argument) {
  return concat(function, '(', argument, ')');
}

std::string bracket_expression(std::string_view text) {
  const bool is_base = text.size() == 1 || called_function(text) != 0 ||
                       (is_bracket(text) && closing_bracket(text, 0) == text.size() - 1);
  return is_base ? std::string(text) : concat('(', text, ')');
}

bool has_variable(std::string_view text) {
  return std::ranges::any_of(text, [](char c) { return is_variable_letter(c) && c > 'Q'; });
}

int exponent_of(const Term& term, std::string_view base) {
  const auto factor = std::ranges::find(term.factors, base, &Factor::base);
  return factor == term.factors.end() ? 0 : factor->exponent;
}

int take_factor(Term& term, std::string_view base) {
  const auto factor = std::ranges::find(term.factors, base, &Factor::base);
  if (factor == term.factors.end()) return 0;
  const int exponent = factor->exponent;
  term.factors.erase(factor);
  return exponent;
}

void multiply(Term& term, const Factor& factor) {
  if (factor.exponent == 0) return;
  const std::optional<ExactNumber> number = read_number(factor.base);
  if (number && fold_into_coefficient(term, *number, factor.exponent)) return;

  const auto equal = std::ranges::find(term.factors, factor.base, &Factor::base);
  // Beyond the limit the same base stands in the term twice: X^32750 times X stays two factors,
  // and exponent_of and take_factor then find the first of them.
  if (equal == term.factors.end() || std::abs(equal->exponent + factor.exponent) > MAX_EXPONENT) {
    term.factors.push_back(factor);
    return;
  }
  equal->exponent += factor.exponent;
  // A cancelled factor is removed, so that 0 can mean a missing factor in exponent_of.
  if (equal->exponent == 0) term.factors.erase(equal);
}

void multiply(Term& term, const ExactNumber& number, int exponent) {
  if (number.is_one() || fold_into_coefficient(term, number, exponent)) return;
  // The magnitude below carries no sign, so an odd power passes it to the coefficient. The
  // remainder is compared with 0 because -1 % 2 is -1.
  if (number.is_negative() && exponent % 2 != 0) term.coefficient = -term.coefficient;
  // A number that does not fold as a whole is tried in pieces: 2/3 with exponent 2 offers 2 with
  // exponent 2 and 3 with exponent -2.
  read_factors(magnitude_text(number), [&](const Factor& piece) {
    multiply(term, Factor{piece.base, piece.exponent * exponent});
  });
}

// `other` must not be `term` itself, since the loop would then run over factors that its own calls
// add and erase.
void multiply(Term& term, const Term& other, int exponent) {
  multiply(term, other.coefficient, exponent);
  for (const Factor& factor : other.factors) {
    multiply(term, Factor{factor.base, factor.exponent * exponent});
  }
}

Sum times(Sum sum, const Term& other, int exponent) {
  for (Term& term : sum) multiply(term, other, exponent);
  return sum;
}

Term term_of(const Factor& factor) {
  Term term;
  multiply(term, factor);
  return term;
}

// Takes exp(Q*ln(X)) apart into the base X and the exponent Q. Of several logarithms the first is
// used and the others stay in the exponent. An argument with more than one term gives nothing.
std::optional<RealPower> as_real_power(const Factor& factor) {
  if (factor.exponent != 1 || !factor.base.starts_with(FunctionCode::Exp) ||
      !contains(factor.base, FunctionCode::Ln)) {
    return std::nullopt;
  }
  std::optional<Term> exponent = read_single_term(inside(factor.base));
  if (!exponent) return std::nullopt;
  const auto logarithm = std::ranges::find_if(exponent->factors, [](const Factor& candidate) {
    return candidate.exponent == 1 && candidate.base.starts_with(FunctionCode::Ln);
  });
  if (logarithm == exponent->factors.end()) return std::nullopt;
  // Copied before the erase, because `inside` returns a view into the logarithm's own text.
  std::string base(inside(logarithm->base));
  exponent->factors.erase(logarithm);
  return RealPower{std::move(base), std::move(*exponent)};
}

}  // namespace orvalto::symbolic
