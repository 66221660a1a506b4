/*
 * Splits an equation or inequality in z at its relation sign and prepares the left side minus the
 * right one for evaluation at a point. Stored numbers and brackets are checked first, then the
 * sign, then the left side alone, and last the whole difference. The first check that fails
 * decides the fault returned.
 */
#include "complex/proposition.h"

#include <algorithm>
#include <array>

#include "complex/state.h"
#include "engine/formula/formula_text.h"
#include "kit/text/number_text.h"
#include "platform/text.h"

namespace orvalto::zeta {
namespace {

constexpr std::string_view RELATION_CHARACTERS = "<=>";

struct RelationSign {
  std::string_view sign;
  Relation relation;
};
constexpr auto RELATION_SIGNS = std::to_array<RelationSign>({
    {"<", Relation::Less},
    {"<=", Relation::LessOrEqual},
    {"=", Relation::Equal},
    {">", Relation::Greater},
    {">=", Relation::GreaterOrEqual},
});

// The search ignores blanks and case, so "Z 1" is found like "z1".
bool names_stored_number(std::string_view text) {
  for (int number = 1; number <= RESULT_NUMBER; ++number) {
    if (names_number(text, number)) return true;
  }
  return false;
}

}  // namespace

Outcome<Proposition> translate_proposition(std::string_view text) {
  if (names_stored_number(text)) return {.fault = Fault::Operation};
  if (!brackets_balanced(text)) return {.fault = Fault::Syntax};

  const std::size_t start = find_top_level(text, RELATION_CHARACTERS);
  // Blanks inside the sign are skipped too, so "z < = 2" has the sign "<=". A text without a sign
  // and one with nothing behind it both end in NOT_FOUND.
  const std::size_t end = text.find_first_not_of(concat(RELATION_CHARACTERS, ' '), start);
  if (end == NOT_FOUND) return {.fault = Fault::NoProposition};
  const std::string_view left = trimmed(text.substr(0, start));
  const std::string sign = remove_blanks(text.substr(start, end - start));
  const auto* known = std::ranges::find(RELATION_SIGNS, sign, &RelationSign::sign);
  // A run of relation characters that is not in the table, such as "=>", is refused here.
  if (left.empty() || known == RELATION_SIGNS.end()) return {.fault = Fault::NoProposition};

  // An unfinished left side such as "z^" would take the right one for its end.
  if (const Fault fault = rewrite_point_formula(left).fault; fault != Fault::None) {
    return {.fault = fault};
  }
  const std::string difference_text = left_minus_right(left, text.substr(end));
  const Outcome<Calculation> difference = rewrite_point_formula(difference_text);
  return {{std::string(text), known->relation, difference_text, difference.value},
          difference.fault};
}

}  // namespace orvalto::zeta
