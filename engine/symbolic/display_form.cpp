/*
 * Turns a compiled text into the notation a user types, in three passes over one string: powers,
 * comparison signs, then names and letters. The first pass reads the text as sums of terms and
 * rewrites factors whose exp form stands for a power; it calls itself for arguments, bases and
 * exponents, so nested powers are rebuilt too. Names and letters come last, because the first pass
 * recognises functions by their one-letter codes.
 */
#include "engine/symbolic/display_form.h"

#include <algorithm>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "engine/symbolic/terms.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

std::string with_powers(std::string_view text);

bool is_plain_number(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return is_digit(c) || c == '.'; });
}

std::string power_operand(std::string_view text) {
  if (is_plain_number(text)) return std::string(text);
  const std::string operand = with_powers(text);
  // "(A+1)*(B+1)" starts and ends with a bracket but is not enclosed, so the place where the first
  // one closes decides. Without outer brackets the "^" would bind to the last factor alone.
  const bool enclosed = is_bracket(operand) && closing_bracket(operand, 0) == operand.size() - 1;
  return operand.size() == 1 || enclosed ? operand : concat('(', operand, ')');
}

// The compiler writes u^(m/n) for an odd n as abs(u)^(m/n), times sgn(u) when m is odd too. This is
// the way back; it takes that sgn(u) out of the term.
std::optional<std::string> odd_root_text(const RealPower& power, Term& term) {
  const std::optional<Fraction> exponent = reduce_constant_fraction(power.exponent.coefficient);
  if (!power.exponent.factors.empty() || !exponent || exponent->denominator % 2 == 0 ||
      std::max(std::abs(exponent->numerator), exponent->denominator) > MAX_EXPONENT) {
    return std::nullopt;
  }
  const std::string_view u = inside(power.base);
  // An odd m needs the factor sgn(u): abs(u)^(1/3)*sgn(u) becomes u^(1/3), but abs(u)^(1/3) alone
  // stays, being positive where u^(1/3) is negative. An even m, as in abs(u)^(2/3), needs no sign.
  if (exponent->numerator % 2 != 0) {
    const std::string sign = call_text(FunctionCode::Sgn, u);
    if (exponent_of(term, sign) % 2 == 0) return std::nullopt;
    take_factor(term, sign);
  }
  return concat(power_operand(u), "^(", exponent->numerator, '/', exponent->denominator, ')');
}

// Nothing where the factor is better left as it is.
std::optional<std::string> real_power_text(const Factor& factor, Term& term) {
  const std::optional<RealPower> power = as_real_power(factor);
  if (!power) return std::nullopt;
  const char function = called_function(power->base);
  if (function == FunctionCode::Abs) return odd_root_text(*power, term);
  const std::optional<Fraction> number = reduce_constant_fraction(power->exponent.coefficient);
  // An integer that has not become an ordinary exponent is too large for one.
  const bool is_integer = power->exponent.factors.empty() && number && number->denominator == 1;
  if (function != 0 || is_integer) return std::nullopt;
  return concat(power_operand(power->base), '^', power_operand(term_text(power->exponent)));
}

std::string base_with_powers(const std::string& base) {
  // A comparison is kept whole, since with_powers would read its argument as a sum, marks
  // included.
  if (!base.ends_with(')') || base.starts_with(FunctionCode::Bo)) return base;
  return concat(base.substr(0, base.find('(') + 1), with_powers(inside(base)), ')');
}

void restore_powers(Term& term) {
  // Runs over a copy, because real_power_text may take a sgn factor out of `term`. Each factor is
  // therefore looked up afresh, and one already taken out is skipped.
  for (const Factor& factor : std::vector(term.factors)) {
    const std::optional<std::string> power = real_power_text(factor, term);
    const auto place = std::ranges::find(term.factors, factor);
    if (place != term.factors.end()) place->base = power ? *power : base_with_powers(factor.base);
  }
}

std::string with_powers(std::string_view text) {
  if (!contains(text, FunctionCode::Exp)) return std::string(text);
  Sum sum = read_sum(text);
  for (Term& term : sum) restore_powers(term);
  return sum_text(sum);
}

// r(a$b$2) becomes r(a<=b). The leftmost mark is always the first one of its comparison.
void restore_comparison_signs(std::string& text) {
  for (std::size_t first = 0; (first = text.find(COMPARISON_MARK, first)) != NOT_FOUND;) {
    const std::size_t digit = find_top_level(text, ")", first) - 1;
    const std::string_view sign = COMPARISON_SIGNS[text[digit] - '1'];
    // The rear part goes first so that `first` stays valid: r(a$b$2) loses "$2", then the mark at
    // position 3 becomes "<=", the entry at index 2 - 1.
    text.erase(digit - 1, 2);
    text.replace(first, 1, sign);
  }
}

std::string spelled_out(std::string_view text) {
  std::string spelled;
  for (const char c : text) {
    if (is_function_code(c)) {
      spelled += function_name(c);
    } else if (c == PI_LETTER) {
      spelled += PI_SIGN;
    } else {
      spelled += is_variable_letter(c) ? lower_case_letter(c) : c;
    }
  }
  return spelled;
}

}  // namespace

void to_display_form(std::string& text) {
  text.pop_back();
  text = with_powers(text);
  restore_comparison_signs(text);
  text = spelled_out(text);
}

}  // namespace orvalto::symbolic
