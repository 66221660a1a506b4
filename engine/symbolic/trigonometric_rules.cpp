/*
 * Rewrites sines, cosines and tangents in a sum: squares that complete each other, quotients and
 * products at one angle, and double angles. square_terms and combine pair up whole terms, while
 * rewrite_cosine looks for partners among the factors of one term. These rules change the sum in
 * place, at most one rewrite per call, and return whether they did; forms_without_mixed_squares
 * leaves the sum alone and returns rewritten copies. uses_of_angle holds back a rewrite when the
 * angle occurs elsewhere too.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"
#include "platform/text.h"

namespace orvalto::symbolic {
namespace {

using Code = FunctionCode;

// The call of another function with the same argument.
std::string sibling(std::string call, char function) {
  call.front() = function;
  return call;
}

std::string at_double_angle(const std::string& call, char function) {
  // The brackets keep the argument whole: X+1 becomes 2*(X+1).
  return call_text(function, concat("2*(", inside(call), ')'));
}

Term multiplied(Term term, const Factor& factor) {
  multiply(term, factor);
  return term;
}

Term negated(Term term) {
  term.coefficient = -term.coefficient;
  return term;
}

// Whether the sum has a term equal to `wanted`, which is then removed.
bool take_term(Sum& sum, const Term& wanted) {
  const auto found = std::ranges::find_if(sum, [&](const Term& term) {
    // The order of the factors does not count, so X*Y is found as Y*X. SquareTerm::whole needs
    // this, as it puts the square last.
    return std::ranges::is_permutation(term.factors, wanted.factors) &&
           same_value(term.coefficient, wanted.coefficient);
  });
  if (found == sum.end()) return false;
  sum.erase(found);
  return true;
}

// A term rest*(call)^2 whose call is a sine or a cosine, and the other of these two.
struct SquareTerm {
  Term rest;
  std::string call;
  std::string cofunction;

  Term whole() const { return multiplied(rest, {call, 2}); }
  Term with_cofunction() const { return multiplied(rest, {cofunction, 2}); }
};

std::vector<SquareTerm> square_terms(const Sum& sum) {
  std::vector<SquareTerm> squares;
  if (sum.size() < 2) return squares;
  for (const Term& term : sum) {
    for (const Factor& factor : term.factors) {
      const char function = factor.base[0];
      if (factor.exponent != 2 || (function != Code::Sin && function != Code::Cos)) continue;
      // The exponent -2 cancels the square: 3*X*(sin(X))^2 leaves the rest 3*X. The entries are
      // copies, so combine may change the sum while they are in use.
      squares.push_back({multiplied(term, {factor.base, -2}), factor.base,
                         sibling(factor.base, function == Code::Sin ? Code::Cos : Code::Sin)});
    }
  }
  return squares;
}

// Replaces the square term and its partner by their sum `result`, if the partner is there.
bool combine(Sum& sum, const SquareTerm& square, const Term& partner, Term result) {
  // The partner is looked for first, so that a miss leaves the sum unchanged.
  if (!take_term(sum, partner)) return false;
  take_term(sum, square.whole());
  sum.push_back(std::move(result));
  return true;
}

// How often the sum holds the sine or the cosine of this call's argument, at any depth.
int uses_of_angle(const Sum& sum, const std::string& call) {
  const std::string text = sum_text(sum);
  const std::string_view bracket = std::string_view(call).substr(1);
  int uses = 0;
  // The search starts at 1, since a function code must stand in front. The bracket is compared
  // with its closing end, so (X) does not match (X+1).
  for (std::size_t at = 0; (at = text.find(bracket, at + 1)) != std::string::npos;) {
    if (text[at - 1] == Code::Sin || text[at - 1] == Code::Cos) ++uses;
  }
  return uses;
}

// Offers each cosine factor to `rewrite`, until that has changed its term.
template <typename Rewrite>
bool rewrite_cosine(Sum& sum, Rewrite rewrite) {
  for (Term& term : sum) {
    for (const Factor& factor : term.factors) {
      // `rewrite` gets a copy because it may erase the factor itself. After a change the loops end
      // at once, as their references into the term may no longer hold.
      if (factor.base.starts_with(Code::Cos) && rewrite(term, Factor(factor))) return true;
    }
  }
  return false;
}

// Replaces the cosine and its sibling `function` by their product.
void merge_with_cosine(Term& term, const Factor& cosine, char function, const Factor& product) {
  // Both factors go whatever their exponents are, so the callers compare these first.
  take_factor(term, cosine.base);
  take_factor(term, sibling(cosine.base, function));
  multiply(term, product);
}

bool form_double_angle_sine(Sum& sum) {
  return rewrite_cosine(sum, [&](Term& term, const Factor& cosine) {
    // Two uses are the sine and the cosine themselves; with a third, the angle would remain beside
    // its double. 3*sin(X)*cos(X) becomes 3/2*sin(2*(X)).
    if (cosine.exponent != 1 || exponent_of(term, sibling(cosine.base, Code::Sin)) != 1 ||
        uses_of_angle(sum, cosine.base) > 2) {
      return false;
    }
    merge_with_cosine(term, cosine, Code::Sin, {at_double_angle(cosine.base, Code::Sin)});
    multiply(term, whole_number(2), -1);
    return true;
  });
}

// From (cos(u))^2-(sin(u))^2, 2*(cos(u))^2-1 or 1-2*(sin(u))^2.
bool form_double_angle_cosine(Sum& sum) {
  return std::ranges::any_of(square_terms(sum), [&](const SquareTerm& square) {
    const auto times_cosine = [&](const Term& term) {
      const Term product = multiplied(term, {at_double_angle(square.call, Code::Cos)});
      return square.call.starts_with(Code::Cos) ? product : negated(product);
    };
    const Term half = multiplied(square.rest, {"2", -1});
    switch (uses_of_angle(sum, square.call)) {
      // With a single use the partner is minus half the rest: 2*(cos(u))^2-1 has the rest 2, the
      // half 1 and the partner -1, and gives cos(2*(u)). In 1-2*(sin(u))^2 the half is -1, the
      // partner 1, and times_cosine turns the sign.
      case 1: return combine(sum, square, negated(half), times_cosine(half));
      case 2:
        return combine(sum, square, negated(square.with_cofunction()), times_cosine(square.rest));
      default: return false;
    }
  });
}

// (function(u))^2 is (other(u))^2 with `before` and `after` written around it.
struct SquareIdentity {
  char function;
  char other;
  std::string_view before;
  std::string_view after;
};

constexpr auto SQUARE_IDENTITIES = std::to_array<SquareIdentity>({
    {Code::Cos, Code::Sin, "1-", ""},
    {Code::Sin, Code::Cos, "1-", ""},
    {Code::Cosh, Code::Sinh, "1+", ""},
    {Code::Sinh, Code::Cosh, "", "-1"},
});

bool holds_factor(const Sum& sum, const std::string& base) {
  return std::ranges::any_of(sum, [&](const Term& term) { return exponent_of(term, base) != 0; });
}

std::optional<Sum> with_squares_replaced(const Sum& sum, const SquareIdentity& identity) {
  std::optional<Sum> result;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    for (const Factor& factor : sum[i].factors) {
      if (factor.exponent < 2 || !factor.base.starts_with(identity.function)) continue;
      const std::string other = sibling(factor.base, identity.other);
      // A square is replaced just where the other function is a factor somewhere in the sum, so a
      // lone (cos(u))^2 stays.
      if (!holds_factor(sum, other)) continue;
      if (!result) result = sum;
      // An odd power keeps one factor outside: (cos(u))^5 becomes cos(u)*(1-(sin(u))^2)^2.
      const int squares = factor.exponent / 2;
      multiply((*result)[i], Factor{factor.base, -2 * squares});
      multiply(
          (*result)[i],
          Factor{concat('(', identity.before, '(', other, ")^2", identity.after, ')'), squares});
    }
  }
  return result;
}

}  // namespace

bool apply_pythagoras(Sum& sum) {
  return std::ranges::any_of(square_terms(sum), [&](const SquareTerm& square) {
    // 3*(sin(u))^2-3 becomes -3*(cos(u))^2, and 3*(sin(u))^2+3*(cos(u))^2 becomes 3.
    return combine(sum, square, negated(square.rest), negated(square.with_cofunction())) ||
           combine(sum, square, square.with_cofunction(), square.rest);
  });
}

// Each identity is applied alone to the original sum, so there are at most four forms, and none
// when no square is mixed. The choice among them is left to the caller.
std::vector<Sum> forms_without_mixed_squares(const Sum& sum) {
  std::vector<Sum> forms;
  for (const SquareIdentity& identity : SQUARE_IDENTITIES) {
    if (auto form = with_squares_replaced(sum, identity)) forms.push_back(std::move(*form));
  }
  return forms;
}

bool form_tangents(Sum& sum) {
  return rewrite_cosine(sum, [&](Term& term, const Factor& cosine) {
    const auto call = [&](char function) { return sibling(cosine.base, function); };
    const int exponent = cosine.exponent;
    // Opposite exponents make a quotient: (sin(u))^2/(cos(u))^2 gives (tan(u))^2, and its
    // reciprocal gives the cotangent. Two uses mean that this sine and cosine are the only ones of
    // the angle.
    if (exponent_of(term, call(Code::Sin)) == -exponent && uses_of_angle(sum, cosine.base) == 2) {
      merge_with_cosine(term, cosine, Code::Sin,
                        {call(exponent < 0 ? Code::Tan : Code::Cot), std::abs(exponent)});
      return true;
    }
    // For equal positive exponents cos(u)*tan(u) is sin(u), whether or not the angle occurs
    // elsewhere.
    if (exponent < 0 || exponent_of(term, call(Code::Tan)) != exponent) return false;
    merge_with_cosine(term, cosine, Code::Tan, {call(Code::Sin), exponent});
    return true;
  });
}

bool form_double_angles(Sum& sum) {
  return form_double_angle_sine(sum) || form_double_angle_cosine(sum);
}

}  // namespace orvalto::symbolic
