#include <algorithm>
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
      squares.push_back({multiplied(term, {factor.base, -2}), factor.base,
                         sibling(factor.base, function == Code::Sin ? Code::Cos : Code::Sin)});
    }
  }
  return squares;
}

// Replaces the square term and its partner by their sum `result`, if the partner is there.
bool combine(Sum& sum, const SquareTerm& square, const Term& partner, Term result) {
  if (!take_term(sum, partner)) return false;
  take_term(sum, square.whole());
  sum.push_back(std::move(result));
  return true;
}

// The number of terms that hold the sine or the cosine of this call's argument.
std::ptrdiff_t terms_with_angle(const Sum& sum, const std::string& call) {
  const std::string sine = sibling(call, Code::Sin);
  const std::string cosine = sibling(call, Code::Cos);
  return std::ranges::count_if(sum, [&](const Term& term) {
    return exponent_of(term, sine) != 0 || exponent_of(term, cosine) != 0;
  });
}

bool form_double_angle_sine(Sum& sum) {
  for (Term& term : sum) {
    for (const Factor& factor : term.factors) {
      if (factor.exponent != 1 || !factor.base.starts_with(Code::Sin)) continue;
      const std::string cosine = sibling(factor.base, Code::Cos);
      if (exponent_of(term, cosine) != 1 || terms_with_angle(sum, cosine) > 1) continue;
      take_factor(term, sibling(cosine, Code::Sin));
      take_factor(term, cosine);
      multiply(term, Factor{at_double_angle(cosine, Code::Sin)});
      multiply(term, whole_number(2), -1);
      return true;
    }
  }
  return false;
}

bool form_double_angle_cosine(Sum& sum) {
  return std::ranges::any_of(square_terms(sum), [&](const SquareTerm& square) {
    return square.call.starts_with(Code::Cos) && terms_with_angle(sum, square.call) == 2 &&
           combine(sum, square, negated(square.with_cofunction()),
                   multiplied(square.rest, {at_double_angle(square.call, Code::Cos)}));
  });
}

}  // namespace

bool apply_pythagoras(Sum& sum) {
  return std::ranges::any_of(square_terms(sum), [&](const SquareTerm& square) {
    return combine(sum, square, negated(square.rest), negated(square.with_cofunction())) ||
           combine(sum, square, square.with_cofunction(), square.rest);
  });
}

bool form_tangents(Term& term) {
  for (const Factor& factor : term.factors) {
    if (!factor.base.starts_with(Code::Cos)) continue;
    const std::string cosine = factor.base;
    const int exponent = factor.exponent;
    const auto merge_with = [&](char function, char merged) {
      take_factor(term, cosine);
      take_factor(term, sibling(cosine, function));
      multiply(term, Factor{sibling(cosine, merged), std::abs(exponent)});
      return true;
    };
    if (exponent_of(term, sibling(cosine, Code::Sin)) == -exponent) {
      return merge_with(Code::Sin, exponent < 0 ? Code::Tan : Code::Cot);
    }
    if (exponent > 0 && exponent_of(term, sibling(cosine, Code::Tan)) == exponent) {
      return merge_with(Code::Tan, Code::Sin);
    }
  }
  return false;
}

// Not where other terms keep the single angle: the terms of the next derivative would no longer be
// alike, and it would grow.
bool form_double_angles(Sum& sum) {
  return form_double_angle_sine(sum) || form_double_angle_cosine(sum);
}

}  // namespace orvalto::symbolic
