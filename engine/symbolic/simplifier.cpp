/*
 * Simplifies a formula text by reading it as a Sum, applying lists of rules until nothing changes,
 * and writing it back. Rewriter works recursively from the innermost brackets outwards and
 * remembers each result, while tidy applies only the basic rules to a sum that is already read.
 */
#include "engine/symbolic/simplifier.h"

#include <array>
#include <functional>
#include <map>
#include <span>

#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"

namespace orvalto::symbolic {
namespace {

// Ends the work on a text in which two rules keep undoing each other.
constexpr int MAX_PASSES = 100;

using Rule = bool (*)(Sum&);
using Rules = std::span<const Rule>;

// Gives a rule for single terms the signature of Rule. No term is skipped once an earlier one has
// changed.
template <bool (*TermRule)(Term&)>
bool in_every_term(Sum& sum) {
  bool changed = false;
  for (Term& term : sum) changed |= TermRule(term);
  return changed;
}

// order_factors asks for no further pass, so it has to stay ahead of collect_like_terms, which
// needs its order.
constexpr auto BASIC_RULES = std::to_array<Rule>({
    in_every_term<open_bracketed_products>,
    in_every_term<merge_equal_factors>,
    in_every_term<insert_known_values>,
    in_every_term<cancel_inverse_functions>,
    in_every_term<merge_exponentials>,
    in_every_term<merge_roots>,
    in_every_term<drop_needless_abs>,
    in_every_term<merge_abs_and_sgn>,
    open_bracketed_sums,
    unify_proportional_brackets,
    in_every_term<order_factors>,
    collect_like_terms,
    order_terms,
});

constexpr auto SHORTENING_RULES = std::to_array<Rule>({
    apply_pythagoras,
    cancel_through_brackets,
    regroup_terms,
});

// These would hide common factors and like terms from the others, so they come when all else is
// done.
constexpr auto FINISHING_RULES = std::to_array<Rule>({
    in_every_term<merge_real_powers>,
    form_tangents,
    form_double_angles,
});

bool run_pass(Rules rules, Sum& sum) {
  bool changed = false;
  for (const Rule rule : rules) changed |= rule(sum);
  return changed;
}

// Applies the basic rules and some further ones to a text, from its innermost brackets outwards.
class Rewriter {
 public:
  explicit Rewriter(Rules further_rules) : further_rules_(further_rules) {}

  // The returned reference outlasts later insertions, as a std::map does not move its entries.
  const std::string& rewritten(std::string_view text) {
    if (const auto known = results_.find(text); known != results_.end()) return known->second;
    Sum sum = read_sum(text);
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
      const bool brackets_changed = rewrite_brackets(sum);
      // The rules come first in this condition so that they also run when a bracket has changed.
      const bool changed = run_pass(BASIC_RULES, sum) || brackets_changed;
      // The further rules get their turn only when brackets and basic rules are at rest, and any
      // change they make starts another pass.
      if (!changed && !run_pass(further_rules_, sum)) break;
    }
    const std::string result = sum_text(sum);
    // A finished text is its own result, so meeting it again costs just a lookup.
    results_.emplace(result, result);
    return results_.emplace(text, result).first->second;
  }

 private:
  bool rewrite_brackets(Sum& sum) {
    bool changed = false;
    for (Term& term : sum) {
      for (Factor& factor : term.factors) changed |= rewrite_inside(factor.base);
    }
    return changed;
  }

  bool rewrite_inside(std::string& base) {
    if (!base.ends_with(')') || base.starts_with(FunctionCode::Bo)) return false;
    const std::string_view content = inside(base);
    const std::string& result = rewritten(content);
    if (result == content) return false;
    // content points into base, so its offset is worked out before the text is replaced; result
    // lives in the map.
    base.replace(content.data() - base.data(), content.size(), result);
    return true;
  }

  Rules further_rules_;
  // A derivative repeats the same brackets many times over.
  std::map<std::string, std::string, std::less<>> results_;
};

}  // namespace

void tidy(Sum& sum) {
  for (int pass = 0; pass < MAX_PASSES; ++pass) {
    if (!run_pass(BASIC_RULES, sum)) return;
  }
}

void simplify_expression(std::string& text) {
  forget_known_brackets();
  // The text must end with FORMULA_END, which is taken off for reading and put back at the end.
  text.pop_back();
  text = Rewriter(SHORTENING_RULES).rewritten(text);
  // A new Rewriter, because the remembered results hold only for the rules they were made with.
  text = Rewriter(FINISHING_RULES).rewritten(text);
  text += FORMULA_END;
}

}  // namespace orvalto::symbolic
