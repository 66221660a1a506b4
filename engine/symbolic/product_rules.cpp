/*
 * Brings the factors of one product into a standard form: bracketed products are dissolved, equal
 * bases and numbers are merged, and the factors are sorted. All three rules work in place on a
 * Term and rely on multiply to combine what they put back.
 */
#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/formula/functions.h"
#include "engine/symbolic/rules.h"

namespace orvalto::symbolic {
namespace {

// (x/10)^20 can be evaluated where x^20 overflows, so a high power keeps its product together.
constexpr int MAX_DISTRIBUTED_EXPONENT = 4;

// Lone powers and plain numbers are exempt from the limit, so (x^2)^8 opens, while (x/10)^5 stays.
// The new coefficient must still be exact and every new exponent within MAX_EXPONENT.
bool can_distribute(const Term& content, int exponent) {
  if (std::abs(exponent) == 1) return true;
  const bool is_power = content.coefficient.is_unit() && content.factors.size() == 1;
  if (!is_power && !content.factors.empty() && std::abs(exponent) > MAX_DISTRIBUTED_EXPONENT) {
    return false;
  }
  return power_of(content.coefficient, exponent) &&
         std::ranges::all_of(content.factors, [&](const Factor& factor) {
           return std::abs(factor.exponent * exponent) <= MAX_EXPONENT;
         });
}

// The enumerators stand in sorting order, which place_in_product uses.
enum class Shape { Number, Letter, Bracket, Call };

Shape shape_of(const std::string& base) {
  if (is_bracket(base)) return Shape::Bracket;
  if (is_function_code(base[0])) return Shape::Call;
  return is_variable_letter(base[0]) ? Shape::Letter : Shape::Number;
}

// Divisors come last, and constants precede anything with a variable. The text itself breaks the
// remaining ties, so the result does not depend on the order of input.
auto place_in_product(const Factor& factor) {
  return std::tuple(factor.exponent < 0, has_variable(factor.base), shape_of(factor.base),
                    factor.base.size(), std::string_view(factor.base));
}

}  // namespace

bool open_bracketed_products(Term& term) {
  bool changed = false;
  for (std::size_t i = 0; i < term.factors.size();) {
    const int exponent = term.factors[i].exponent;
    const std::string& base = term.factors[i].base;
    const std::optional<Term> content =
        is_bracket(base) ? read_single_term(inside(base)) : std::nullopt;
    if (content && can_distribute(*content, exponent)) {
      // The next factor moves to place i, so i does not advance. The reference base ends here;
      // exponent is a copy.
      term.factors.erase(term.factors.begin() + i);
      multiply(term, *content, exponent);
      changed = true;
    } else {
      ++i;
    }
  }
  return changed;
}

bool merge_equal_factors(Term& term) {
  const auto may_merge = [&](const Factor& factor) {
    return is_number(factor.base) ||
           std::ranges::count(term.factors, factor.base, &Factor::base) > 1;
  };
  if (std::ranges::none_of(term.factors, may_merge)) return false;
  const std::vector<Factor> factors = std::exchange(term.factors, {});
  for (const Factor& factor : factors) multiply(term, factor);
  // A number that multiply has to leave as a factor must not count as a change, or each pass would
  // call for another.
  return term.factors.size() < factors.size();
}

// Only collect_like_terms depends on the order, and it follows in the same pass: no need to ask for
// another.
bool order_factors(Term& term) {
  if (!std::ranges::is_sorted(term.factors, {}, place_in_product)) {
    std::ranges::sort(term.factors, {}, place_in_product);
  }
  return false;
}

}  // namespace orvalto::symbolic
