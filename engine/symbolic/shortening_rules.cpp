// Taking a factor out and multiplying it in undo each other, so each is tried and kept only where
// the text gets shorter. That is what keeps the higher derivatives within the length of a text.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

// Beyond these, multiplying out costs time and does not pay.
constexpr int MAX_MULTIPLIED_EXPONENT = 6;
constexpr std::size_t MAX_MULTIPLIED_TERMS = 40;

constexpr int MAX_COMMON_DENOMINATOR = 1024;

// About the length of the readable text, where a division counts extra, so that (2*x+1)/x^2 beats
// (2+1/x)/x, and so does a bracket that opens with a minus, so that -(x+1) beats (-x-1).
std::size_t cost(const Sum& sum) {
  constexpr std::size_t NAME_COST = 2;
  constexpr std::size_t DIVISION_COST = 3;
  const std::string text = sum_text(sum);
  std::size_t total = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (is_function_code(text[i])) total += NAME_COST;
    if (text[i] == '/') total += DIVISION_COST;
    if (text[i] == '(' && text[i + 1] == '-') ++total;
  }
  return total;
}

// The shortest of the forms in which a sum has been offered.
class ShortestForm {
 public:
  explicit ShortestForm(const Sum& sum) : cost_(cost(sum)) {}

  // Whether this form is the shortest so far.
  bool offer(Sum form) {
    tidy(form);
    const std::size_t form_cost = cost(form);
    if (form_cost >= cost_) return false;
    cost_ = form_cost;
    form_ = std::move(form);
    return true;
  }

  // False, with the sum left alone, when no offer has beaten the first form.
  bool move_into(Sum& sum) {
    if (form_) sum = std::move(*form_);
    return form_.has_value();
  }

 private:
  std::size_t cost_;
  std::optional<Sum> form_;
};

bool is_one(const Term& term) {
  return term.coefficient.is_one() && term.factors.empty();
}

template <typename Test>
bool any_factor(const Sum& sum, Test test) {
  return std::ranges::any_of(
      sum, [&](const Term& term) { return std::ranges::any_of(term.factors, test); });
}

// The factors and divisors that every term has.
Term shared_factors(const Sum& sum) {
  Term shared;
  for (Factor factor : sum.front().factors) {
    for (const Term& term : sum) {
      factor.exponent = std::clamp(exponent_of(term, factor.base), std::min(factor.exponent, 0),
                                   std::max(factor.exponent, 0));
    }
    multiply(shared, factor);
  }
  return shared;
}

// The shared factors over the common denominator. The pieces of a function that is defined with
// comparisons keep their own divisors: a pole of one piece is none of the others.
Term common_factor(const Sum& sum) {
  Term common = shared_factors(sum);
  if (any_factor(sum, [](const Factor& f) { return contains(f.base, FunctionCode::Bo); })) {
    return common;
  }
  for (const Term& term : sum) {
    for (const Factor& factor : term.factors) {
      if (factor.exponent > 0 || is_number(factor.base)) continue;
      const int missing = factor.exponent - exponent_of(common, factor.base);
      if (missing < 0) multiply(common, Factor{factor.base, missing});
    }
  }
  return common;
}

// The same with the common measure of the coefficients. A very small one is left inside: it would
// blow the numbers there up until the evaluator refuses to divide or subtract them.
Term with_common_number(Term common, const Sum& sum) {
  std::optional<ExactNumber> measure = whole_number(0);
  for (const Term& term : sum) {
    if (measure) measure = common_measure(*measure, term.coefficient);
  }
  const std::optional<Fraction> fraction =
      measure ? reduce_constant_fraction(*measure) : std::nullopt;
  if (fraction && fraction->denominator <= (measure->decimal ? 1 : MAX_COMMON_DENOMINATOR)) {
    multiply(common, *measure);
  }
  return common;
}

Sum quotient(const Sum& sum, const Term& divisor) {
  Sum result = times(sum, divisor, -1);
  tidy(result);
  return result;
}

// common*(rest), with a leading minus of the rest taken out as well.
Term bracketed(Term common, Sum rest) {
  if (!rest.empty() && rest.front().coefficient.is_negative()) {
    common.coefficient = -common.coefficient;
    for (Term& term : rest) term.coefficient = -term.coefficient;
  }
  multiply(common, Factor{concat('(', sum_text(rest), ')')});
  return common;
}

bool can_multiply_out(const Factor& factor) {
  return is_bracket(factor.base) && factor.exponent > 0 &&
         factor.exponent <= MAX_MULTIPLIED_EXPONENT;
}

// One bracket of every term, once.
Sum with_next_bracket_multiplied_out(const Sum& sum) {
  Sum result;
  for (const Term& term : sum) {
    const auto bracket = std::ranges::find_if(term.factors, can_multiply_out);
    if (bracket == term.factors.end()) {
      result.push_back(term);
      continue;
    }
    Term others = term;
    multiply(others, Factor{bracket->base, -1});
    for (Term& product : times(read_sum(inside(bracket->base)), others)) {
      result.push_back(std::move(product));
    }
  }
  return result;
}

std::optional<Sum> multiplied_out(Sum sum) {
  constexpr int MAX_ROUNDS = 8;
  for (int round = 0; any_factor(sum, can_multiply_out); ++round) {
    sum = with_next_bracket_multiplied_out(sum);
    if (round == MAX_ROUNDS || sum.size() > MAX_MULTIPLIED_TERMS) return std::nullopt;
    tidy(sum);
    order_by_falling_degree(sum);
    order_terms(sum);
  }
  return sum;
}

// Offers outer*(sum) as it is, and with what the terms of the sum have in common taken out.
void offer_bracketed(ShortestForm& shortest, const Term& outer, const Sum& sum) {
  const auto offer_with = [&](const Term& common) {
    Term factors = outer;
    multiply(factors, common);
    shortest.offer({bracketed(factors, quotient(sum, common))});
  };
  if (sum.size() > 1) {
    const Term shared = shared_factors(sum);
    const Term with_number = with_common_number(shared, sum);
    if (!with_number.coefficient.is_one()) offer_with(with_number);
    if (!is_one(shared)) offer_with(shared);
  }
  shortest.offer({bracketed(outer, sum)});
}

// Offers common*(rest) with the rest multiplied out, also with only one kind of squares in it.
void offer_multiplied_out(ShortestForm& shortest, const Term& common, const Sum& rest) {
  const std::optional<Sum> flat = multiplied_out(rest);
  if (!flat) return;
  offer_bracketed(shortest, common, *flat);
  for (const Sum& form : forms_without_mixed_squares(*flat)) {
    if (const auto reduced = multiplied_out(form)) offer_bracketed(shortest, common, *reduced);
  }
}

bool shorten_as_a_whole(Sum& sum) {
  ShortestForm shortest(sum);
  const Term shared = shared_factors(sum);
  const Term common = common_factor(sum);
  const Sum rest = quotient(sum, common);
  const bool has_brackets = any_factor(rest, can_multiply_out);
  if (!is_one(shared) && (has_brackets || common.factors != shared.factors)) {
    offer_bracketed(shortest, shared, quotient(sum, shared));
  }
  offer_multiplied_out(shortest, common, rest);
  if (!is_one(common) && any_factor(sum, can_multiply_out)) {
    if (const auto flat = multiplied_out(sum)) shortest.offer(*flat);
  }
  return shortest.move_into(sum);
}

// Which terms of a sum belong to a group.
using Group = std::vector<bool>;

// Different powers of a call are not grouped: a polynomial in sin(x) would end up in nested
// brackets.
bool shares(const Term& term, const Factor& factor) {
  const int exponent = exponent_of(term, factor.base);
  if (is_bracket(factor.base) || factor.base.starts_with(FunctionCode::Sqrt)) return exponent != 0;
  return exponent == factor.exponent || (exponent < 0 && factor.exponent < 0);
}

// For each bracket or call, the terms that have it; then all terms. A plain polynomial has no
// groups: nobody would want 3*x^2+2*x as x*(3*x+2).
std::vector<Group> groups_of_terms(const Sum& sum) {
  std::vector<Group> groups;
  const auto add_group = [&](const auto& belongs) {
    Group group;
    for (const Term& term : sum) group.push_back(belongs(term));
    if (std::ranges::count(group, true) > 1 && std::ranges::find(groups, group) == groups.end()) {
      groups.push_back(std::move(group));
    }
  };
  const auto is_enclosing = [](const Factor& factor) { return factor.base.ends_with(')'); };
  for (const Term& term : sum) {
    for (const Factor& factor : term.factors) {
      if (!is_enclosing(factor)) continue;
      add_group([&](const Term& other) { return shares(other, factor); });
    }
  }
  if (any_factor(sum, is_enclosing)) add_group([](const Term&) { return true; });
  return groups;
}

// The term with the common factor of one of its brackets taken out, if there is one.
std::optional<Term> with_bracket_factored(const Term& term, const Factor& bracket) {
  if (!is_bracket(bracket.base)) return std::nullopt;
  const Sum content = read_sum(inside(bracket.base));
  if (content.size() < 2) return std::nullopt;
  const Term common = with_common_number(common_factor(content), content);
  if (is_one(common) && !content.front().coefficient.is_negative()) return std::nullopt;

  Term result = term;
  take_factor(result, bracket.base);
  const Term product = bracketed(common, quotient(content, common));
  multiply(result, Factor{concat('(', term_text(product), ')'), bracket.exponent});
  return result;
}

}  // namespace

bool regroup_terms(Sum& sum) {
  if (sum.size() < 2) return false;
  ShortestForm shortest(sum);
  for (const Group& group : groups_of_terms(sum)) {
    Sum members;
    Sum others;
    for (std::size_t i = 0; i < sum.size(); ++i) (group[i] ? members : others).push_back(sum[i]);
    if (!shorten_as_a_whole(members)) continue;
    others.insert(others.end(), members.begin(), members.end());
    shortest.offer(std::move(others));
  }
  return shortest.move_into(sum);
}

bool cancel_through_brackets(Sum& sum) {
  for (std::size_t i = 0; i < sum.size(); ++i) {
    for (const Factor& factor : sum[i].factors) {
      const std::optional<Term> candidate = with_bracket_factored(sum[i], factor);
      if (!candidate || !ShortestForm({sum[i]}).offer({*candidate})) continue;
      // The other terms have a say too: they may insist on the bracket as it was.
      Sum form = sum;
      form[i] = *candidate;
      ShortestForm shortest(sum);
      if (shortest.offer(std::move(form))) return shortest.move_into(sum);
    }
  }
  return false;
}

}  // namespace orvalto::symbolic
