// One bracket level of a compiled text, cut into its terms and factors. Whatever stands inside a
// bracket stays text. Rules rewrite these pieces and never search the raw text, so a pattern cannot
// match part of a number, of a product or of a power.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/symbolic/exact_number.h"
#include "platform/text.h"

namespace orvalto::symbolic {

// The compiler accepts no larger exponent.
inline constexpr int MAX_EXPONENT = 32750;

// A divisor has a negative exponent. The base is a letter, a bracket "(X+1)", a call "a(2*X)", a
// placeholder, or a number that could not be folded into the coefficient.
struct Factor {
  std::string base;
  int exponent = 1;

  bool operator==(const Factor&) const = default;
};

struct Term {
  ExactNumber coefficient;
  std::vector<Factor> factors;
};

// Zero has no terms.
using Sum = std::vector<Term>;

// The texts have no final ",". A power behind a call belongs to its argument, as it does for the
// evaluator: a(X)^2 is read as a((X)^2), and the square of the sine is written (a(X))^2.
Sum read_sum(std::string_view text);
std::string sum_text(const Sum& sum);
std::string term_text(const Term& term);

// The one term of a text that has no other.
std::optional<Term> read_single_term(std::string_view text);

// ---- Bases ----

inline bool is_bracket(std::string_view base) {
  return base.starts_with('(');
}

inline bool is_number(std::string_view base) {
  return !base.empty() && (is_digit(base.front()) || base.front() == '.');
}

// The function code when the whole text is one call, else 0.
char called_function(std::string_view text);

// The content of a bracket or the argument of a call.
std::string_view inside(std::string_view base);

std::string call_text(char function, std::string_view argument);

// Any text as a base: enclosed in brackets unless it is a letter, a call or a bracket already.
std::string bracket_expression(std::string_view text);

// Whether it holds a letter other than pi and the parameters p and q.
bool has_variable(std::string_view text);

// ---- Products ----

// 0 when the term has no such factor.
int exponent_of(const Term& term, std::string_view base);

// Removes the factor and returns its exponent.
int take_factor(Term& term, std::string_view base);

// These add to the exponent of an equal base, and fold numbers where that is exact.
void multiply(Term& term, const Factor& factor);
void multiply(Term& term, const ExactNumber& number, int exponent = 1);
void multiply(Term& term, const Term& other, int exponent = 1);

// Every term of the sum times `other`.
Sum times(Sum sum, const Term& other, int exponent = 1);

// The term that consists of this factor.
Term term_of(const Factor& factor);

// The compiler writes a power whose exponent is no integer as exp(exponent*ln(base)).
struct RealPower {
  std::string base;
  Term exponent;
};
std::optional<RealPower> as_real_power(const Factor& factor);

// Replaces the first factor for which `replacement` gives another; false when there is none.
template <typename Replacement>
bool replace_factor(Term& term, Replacement replacement) {
  for (auto factor = term.factors.begin(); factor != term.factors.end(); ++factor) {
    if (const std::optional<Factor> other = replacement(*factor)) {
      term.factors.erase(factor);
      multiply(term, *other);
      return true;
    }
  }
  return false;
}

}  // namespace orvalto::symbolic
