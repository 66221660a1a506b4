#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "engine/formula/formula_text.h"
#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

bool is_bracketed_sum(const Term& term) {
  return term.coefficient.is_unit() && term.factors.size() == 1 &&
         term.factors.front().exponent == 1 && is_bracket(term.factors.front().base);
}

// Proportional sums have the same letters, each as often. This spares comparing most of them.
unsigned letter_checksum(std::string_view text) {
  unsigned checksum = 0;
  for (const char c : text) checksum += is_letter(c) && c != 'E' ? c * c : 0;
  return checksum;
}

// The text of a bracket read as a sum, with its checksum; nothing when it is no sum.
struct ReadBracket {
  std::optional<Sum> terms;
  unsigned checksum = 0;
};

// Every pass looks at the same brackets again, so each text is read only once. The entries stay
// valid until the next call of forget_some_brackets or forget.
class KnownBrackets {
 public:
  void forget() { known_.clear(); }

  const ReadBracket& read(std::string_view text) {
    if (const auto found = known_.find(text); found != known_.end()) return found->second;
    ReadBracket bracket;
    if (is_sum(text)) bracket = {read_sum(text), letter_checksum(text)};
    return known_.emplace(text, std::move(bracket)).first->second;
  }

  void forget_some_brackets() {
    constexpr std::size_t MAX_KNOWN = 4096;
    if (known_.size() > MAX_KNOWN) known_.clear();
  }

 private:
  std::map<std::string, ReadBracket, std::less<>> known_;
};

KnownBrackets& known_brackets() {
  static KnownBrackets known;
  return known;
}

// A sum that stands in a bracket, or as the argument of a function that merges with such brackets.
struct EnclosedSum {
  bool is_factor;
  std::string_view text;
  const ReadBracket* bracket;

  // Of proportional sums the first in this order is kept. An argument cannot change, so it leads.
  auto rank() const { return std::tuple(is_factor, text.size(), text); }
};

std::vector<EnclosedSum> enclosed_sums(const Sum& sum) {
  std::vector<EnclosedSum> sums;
  for (const Term& term : sum) {
    for (const Factor& factor : term.factors) {
      const char first = factor.base[0];
      if (first != '(' && first != FunctionCode::Sqrt && first != FunctionCode::Abs) continue;
      const std::string_view text = inside(factor.base);
      const auto known = std::ranges::find(sums, text, &EnclosedSum::text);
      if (known != sums.end()) {
        known->is_factor = known->is_factor && first == '(';
      } else if (const ReadBracket& bracket = known_brackets().read(text); bracket.terms) {
        sums.push_back({first == '(', text, &bracket});
      }
    }
  }
  std::ranges::sort(sums, {}, &EnclosedSum::rank);
  return sums;
}

// The number c for which a = c*b.
std::optional<ExactNumber> proportion(const Sum& a, Sum unmatched) {
  std::optional<ExactNumber> ratio;
  for (const Term& term : a) {
    const auto like = std::ranges::find(unmatched, term.factors, &Term::factors);
    if (like == unmatched.end()) return std::nullopt;
    const std::optional<ExactNumber> quotient = quotient_of(term.coefficient, like->coefficient);
    if (!quotient || (ratio && !same_value(*ratio, *quotient))) return std::nullopt;
    ratio = quotient;
    unmatched.erase(like);
  }
  return unmatched.empty() ? ratio : std::nullopt;
}

// Writes ratio*kept for the bracket `replaced`, wherever the ratio's power can be folded.
bool substitute_bracket(Sum& sum, const std::string& replaced, const ExactNumber& ratio,
                        const std::string& kept) {
  bool changed = false;
  for (Term& term : sum) {
    const int exponent = exponent_of(term, replaced);
    if (exponent == 0 || !power_of(ratio, exponent)) continue;
    take_factor(term, replaced);
    multiply(term, ratio, exponent);
    multiply(term, Factor{kept, exponent});
    changed = true;
  }
  return changed;
}

bool is_negative(const Term& term) {
  return term.coefficient.is_negative();
}

int degree(const Term& term) {
  int total = 0;
  for (const Factor& factor : term.factors) {
    if (factor.base.size() == 1 && has_variable(factor.base)) total += factor.exponent;
  }
  return total;
}

// The length of the brackets and calls that hold a variable, a power counted as its factors.
std::size_t intricacy(const Term& term) {
  std::size_t length = 0;
  for (const Factor& factor : term.factors) {
    if (factor.base.size() > 1 && has_variable(factor.base))
      length += factor.base.size() * std::abs(factor.exponent);
  }
  return length;
}

bool is_polynomial(const Sum& sum) {
  return std::ranges::all_of(sum, [](const Term& term) { return intricacy(term) == 0; });
}

// One that was typed in rising order stays so.
void order_polynomial(Sum& sum) {
  if (!std::ranges::is_sorted(sum, {}, degree)) order_by_falling_degree(sum);
  if (sum.size() == 2 && is_negative(sum[0]) && !is_negative(sum[1])) std::swap(sum[0], sum[1]);
}

void order_simplest_first(Sum& sum) {
  std::vector<std::tuple<std::size_t, int, std::size_t>> places;
  places.reserve(sum.size());
  for (const Term& term : sum) {
    places.emplace_back(intricacy(term), std::abs(degree(term)), places.size());
  }
  std::ranges::sort(places);
  Sum ordered;
  ordered.reserve(sum.size());
  for (const auto& [length, power, index] : places) ordered.push_back(std::move(sum[index]));
  sum = std::move(ordered);

  const auto positive = std::ranges::find_if_not(sum, is_negative);
  if (positive != sum.end()) std::rotate(sum.begin(), positive, positive + 1);
}

}  // namespace

bool open_bracketed_sums(Sum& sum) {
  if (std::ranges::none_of(sum, is_bracketed_sum)) return false;
  for (Term& term : std::exchange(sum, {})) {
    if (!is_bracketed_sum(term)) {
      sum.push_back(std::move(term));
      continue;
    }
    for (Term& inner : read_sum(inside(term.factors.front().base))) {
      multiply(inner, term.coefficient);
      sum.push_back(std::move(inner));
    }
  }
  return true;
}

void forget_known_brackets() {
  known_brackets().forget();
}

bool unify_proportional_brackets(Sum& sum) {
  known_brackets().forget_some_brackets();
  const std::vector<EnclosedSum> sums = enclosed_sums(sum);
  for (auto replaced = sums.begin(); replaced != sums.end(); ++replaced) {
    for (auto kept = sums.begin(); replaced->is_factor && kept != replaced; ++kept) {
      if (replaced->bracket->checksum != kept->bracket->checksum) continue;
      const std::optional<ExactNumber> ratio =
          proportion(*replaced->bracket->terms, *kept->bracket->terms);
      if (ratio && substitute_bracket(sum, bracket_expression(replaced->text), *ratio,
                                      bracket_expression(kept->text))) {
        return true;
      }
    }
  }
  return false;
}

bool collect_like_terms(Sum& sum) {
  for (auto first = sum.begin(); first != sum.end(); ++first) {
    for (auto second = first + 1; second != sum.end(); ++second) {
      if (first->coefficient.is_zero() || first->factors != second->factors) continue;
      if (const auto total = sum_of(first->coefficient, second->coefficient)) {
        first->coefficient = *total;
        second->coefficient = whole_number(0);
      }
    }
  }
  return std::erase_if(sum, [](const Term& term) { return term.coefficient.is_zero(); }) > 0;
}

// No other rule depends on the order of the terms, so this one never asks for another pass.
bool order_terms(Sum& sum) {
  if (sum.size() < 2) return false;
  if (is_polynomial(sum)) {
    order_polynomial(sum);
  } else {
    order_simplest_first(sum);
  }
  return false;
}

void order_by_falling_degree(Sum& sum) {
  if (is_polynomial(sum)) std::ranges::stable_sort(sum, std::greater(), degree);
}

}  // namespace orvalto::symbolic
