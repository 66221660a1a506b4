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
constexpr int MAX_MULTIPLIED_EXPONENT = 3;
constexpr std::size_t MAX_MULTIPLIED_TERMS = 64;

// The length of the text. A bracket that opens with a minus counts extra: -(x+1) beats (-x-1).
std::size_t cost(const Sum& sum) {
  const std::string text = sum_text(sum);
  std::size_t total = text.size();
  for (std::size_t at = text.find("(-"); at != std::string::npos; at = text.find("(-", at + 1)) {
    ++total;
  }
  return total;
}

// The shortest of the forms in which a sum has been offered.
class ShortestForm {
 public:
  explicit ShortestForm(const Sum& sum) : cost_(cost(sum)) {}

  void offer(Sum form) {
    tidy(form);
    const std::size_t form_cost = cost(form);
    if (form_cost >= cost_) return;
    cost_ = form_cost;
    form_ = std::move(form);
  }

  // Nothing while no offer has beaten the sum itself.
  std::optional<Sum>& form() { return form_; }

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
      if (factor.exponent > 0) continue;
      const int missing = factor.exponent - exponent_of(common, factor.base);
      if (missing < 0) multiply(common, Factor{factor.base, missing});
    }
  }
  return common;
}

// The same with the common measure of the coefficients.
Term with_common_number(Term common, const Sum& sum) {
  std::optional<ExactNumber> measure = whole_number(0);
  for (const Term& term : sum) {
    if (measure) measure = common_measure(*measure, term.coefficient);
  }
  if (measure) multiply(common, *measure);
  return common;
}

Sum quotient(const Sum& sum, const Term& divisor) {
  Sum result = times(sum, divisor, -1);
  tidy(result);
  return result;
}

// common*(rest), with the minus in front when all of the rest has one.
Term bracketed(Term common, Sum rest) {
  if (std::ranges::all_of(rest, [](const Term& term) { return term.coefficient.is_negative(); })) {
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
  }
  order_by_falling_degree(sum);
  order_terms(sum);
  return sum;
}

// Offers outer*(sum) as it is, and with what the terms of the sum have in common taken out.
void offer_bracketed(ShortestForm& shortest, const Term& outer, const Sum& sum) {
  shortest.offer({bracketed(outer, sum)});
  if (sum.size() < 2) return;
  const auto offer_with = [&](const Term& common) {
    Term factors = outer;
    multiply(factors, common);
    shortest.offer({bracketed(factors, quotient(sum, common))});
  };
  const Term shared = shared_factors(sum);
  if (!is_one(shared)) offer_with(shared);
  const Term with_number = with_common_number(shared, sum);
  if (!with_number.coefficient.is_one()) offer_with(with_number);
}

std::optional<Sum> shorter_form(const Sum& sum) {
  ShortestForm shortest(sum);
  const Term shared = shared_factors(sum);
  if (!is_one(shared)) offer_bracketed(shortest, shared, quotient(sum, shared));

  const Term common = common_factor(sum);
  const Sum rest = quotient(sum, common);
  if (common.factors != shared.factors || any_factor(rest, can_multiply_out)) {
    if (const auto numerator = multiplied_out(rest)) offer_bracketed(shortest, common, *numerator);
  }
  if (!is_one(common) && any_factor(sum, can_multiply_out)) {
    if (const auto flat = multiplied_out(sum)) shortest.offer(*flat);
  }
  return std::move(shortest.form());
}

// Which terms of a sum belong to a group.
using Group = std::vector<bool>;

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
      add_group([&](const Term& other) { return exponent_of(other, factor.base) != 0; });
    }
  }
  if (any_factor(sum, is_enclosing)) add_group([](const Term&) { return true; });
  return groups;
}

}  // namespace

bool regroup_terms(Sum& sum) {
  if (sum.size() < 2) return false;
  ShortestForm shortest(sum);
  for (const Group& group : groups_of_terms(sum)) {
    Sum members;
    Sum others;
    for (std::size_t i = 0; i < sum.size(); ++i) (group[i] ? members : others).push_back(sum[i]);
    if (const std::optional<Sum> form = shorter_form(members)) {
      others.insert(others.end(), form->begin(), form->end());
      shortest.offer(std::move(others));
    }
  }
  std::optional<Sum>& form = shortest.form();
  if (form) sum = std::move(*form);
  return form.has_value();
}

bool cancel_through_brackets(Term& term) {
  for (const Factor& factor : term.factors) {
    if (!is_bracket(factor.base)) continue;
    const Sum content = read_sum(inside(factor.base));
    if (content.size() < 2) continue;
    const Term common = with_common_number(common_factor(content), content);
    if (is_one(common) && !content.front().coefficient.is_negative()) continue;

    Term candidate = term;
    take_factor(candidate, factor.base);
    const Term product = bracketed(common, quotient(content, common));
    multiply(candidate, Factor{concat('(', term_text(product), ')'), factor.exponent});
    ShortestForm shortest({term});
    shortest.offer({candidate});
    if (const std::optional<Sum>& form = shortest.form()) {
      term = form->size() == 1 ? form->front() : term_of({bracket_expression(sum_text(*form))});
      return true;
    }
  }
  return false;
}

}  // namespace orvalto::symbolic
