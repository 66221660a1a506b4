/*
 * Resolves the conditions on p and q in a typed formula by rewriting its text, one condition after
 * the other from the left. Each becomes 1 or 0, and a 0 that is a factor takes its whole product
 * with it. With p=2, LN(X)*BO(P=0)+X^P/P*BO(P=2) becomes 0+X^P/P*1.
 */
#include "chapters/onevar/real/conditions.h"

#include <algorithm>

#include "engine/formula/formula_text.h"
#include "platform/number_conversion.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

// Both prefixes must keep the same length, as resolve_conditions skips either one by the size of
// this one.
constexpr std::string_view P_CONDITION = "BO(P=";
constexpr std::string_view Q_CONDITION = "BO(Q=";

std::string normalised(std::string_view text) {
  std::string result = upper_case(text);
  std::erase(result, ' ');
  std::ranges::replace(result, ',', '.');
  return result;
}

std::size_t find_condition(std::string_view text) {
  // NOT_FOUND is the largest value, so the minimum is the leftmost condition present.
  return std::min(text.find(P_CONDITION), text.find(Q_CONDITION));
}

// Whether a product begins behind this character.
bool separates_products(std::string_view text, std::size_t position) {
  return is_one_of(text[position], "(<=>") || is_term_sign(text, position);
}

std::size_t product_start(std::string_view text, std::size_t inside) {
  std::size_t start = inside;
  while (start > 0 && !separates_products(text, start - 1)) {
    // Jumps over a whole bracket, so that signs inside it do not end the product.
    start = text[start - 1] == ')' ? opening_bracket(text, start - 1) : start - 1;
  }
  return start;
}

// The 0 at `zero` swallows the product of which it is a factor. A divisor, a base or an exponent is
// no factor.
void drop_product(std::string& text, std::size_t zero) {
  const std::size_t start = product_start(text, zero);
  const bool is_factor = (start == zero || text[zero - 1] == '*') && text[zero + 1] != '^';
  if (!is_factor) return;
  const std::size_t end = std::min(find_top_level(text, "+-<=>)", zero), text.size());
  text.replace(start, end - start, "0");
}

}  // namespace

std::optional<std::string> resolve_conditions(std::string_view text, ParameterValues values) {
  std::string piece = normalised(text);
  if (find_condition(piece) == NOT_FOUND) return std::nullopt;

  for (std::size_t at; (at = find_condition(piece)) != NOT_FOUND;) {
    const Real6 parameter = piece.substr(at).starts_with(P_CONDITION) ? values.p : values.q;
    const std::size_t number = at + P_CONDITION.size();
    const std::size_t close = piece.find(')', number);
    const auto constant = parse_real(piece.substr(number, close - number));
    // One unreadable constant gives up the whole text, including conditions already replaced.
    if (!constant) return std::nullopt;

    // Both sides are compared as Real6, or a constant such as 0.1 could differ from the parameter
    // by its rounding alone.
    const bool holds = Real6(*constant) == parameter;
    piece.replace(at, close + 1 - at, holds ? "1" : "0");
    if (!holds) drop_product(piece, at);
  }
  return piece;
}

}  // namespace orvalto::real
