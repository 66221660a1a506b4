/*
 * Turns the text of an equation or inequality into the function left side minus right side, and
 * finds where such functions satisfy their relation. Parsing compiles the difference once; the
 * tests and scans then evaluate it point after point. Inequalities are tested at each scanned
 * pixel, while an equation is traced by comparing a pixel with its neighbours. The formulas read x
 * and y from the shared FormulaVariables, so Y must be set before test_propositions or
 * find_boundary is called on formulas that contain it.
 */
#include "chapters/onevar/real/propositions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/formula/formula_text.h"
#include "kit/screen/keys.h"
#include "platform/text.h"

namespace orvalto::real {
namespace {

using std::abs;

constexpr int FIRST_SCAN_ROW = FRAME_TOP - 1;
constexpr int BOUNDARY_HALVINGS = 45;

Relation relation_of(char sign, bool or_equal) {
  if (sign == '<') return or_equal ? Relation::LessOrEqual : Relation::Less;
  if (sign == '>') return or_equal ? Relation::GreaterOrEqual : Relation::Greater;
  return Relation::Equal;
}

// The difference of an equation as a function of the place on the screen.
struct ScreenFunction {
  // Both are references, so the equation and the window must outlive this object.
  const RealFunction& difference;
  const PlotRanges& window;

  Value operator()(Extended column, Extended row) const {
    FormulaVariables['Y'] = window.y_at(row);
    return difference(window.x_at(column));
  }

  // The difference is small here, and much larger one row below. This also finds a curve along
  // which it does not change its sign.
  bool dips(int column, int row, Extended value) const {
    // The limit grows with the height: at y = 9 it is 0.1 * (3 + 1) = 0.4. An undefined value one
    // row below counts as 0 and so rules a dip out.
    if (abs(value) >= 0.1L * (std::sqrt(abs(window.y_at(row))) + 1)) return false;
    return 1.5L * abs(value) < abs((*this)(column, row + 1).value_or(0));
  }

  // The sign changes between two neighbours, and halfway lies about their mean: at a pole or a jump
  // it does not.
  bool crosses(Value neighbour, Extended value, Extended halfway_column,
               Extended halfway_row) const {
    if (!neighbour || (*neighbour < 0) == (value < 0)) return false;
    const Value halfway = (*this)(halfway_column, halfway_row);
    // From -1 to 3 the mean is 1, and halfway must lie within 0.4 * 4 = 1.6 of it. A jump from -1
    // to 1 has -1 or 1 halfway, which is 1 away from the mean 0 where less than 0.8 is asked.
    return halfway && abs(*halfway - (*neighbour + value) / 2) < 0.4L * abs(*neighbour - value);
  }
};

}  // namespace

std::optional<Proposition> parse_proposition(std::string_view text) {
  const std::size_t sign = find_top_level(text, "<=>");
  if (sign == NOT_FOUND) {
    FormulaErrorText = " There is no proposition!";
    return std::nullopt;
  }
  const bool or_equal = text.substr(sign + 1).starts_with('=');
  const std::string_view left = text.substr(0, sign);
  const std::string difference = left_minus_right(left, text.substr(sign + (or_equal ? 2 : 1)));
  Proposition proposition{std::string(text), relation_of(text[sign], or_equal), {}};
  // An unfinished left side such as "x^" would take the right one for its end.
  for (const std::string_view formula : {left, std::string_view(difference)}) {
    // The left side is compiled only as a check. The difference must come last, because its code
    // overwrites that of the left side and is what the proposition keeps.
    if (compile_formula("PQXY", formula, proposition.difference.compiled)) return std::nullopt;
  }
  return proposition;
}

bool needs_plane(std::span<const Proposition> propositions) {
  return std::ranges::any_of(propositions, [](const Proposition& proposition) {
    return proposition.is_equation() || contains(proposition.difference.compiled, 'Y');
  });
}

// True for an empty list and for equations alone. Y is read as it stands and not set here.
bool test_propositions(std::span<const Proposition> propositions, Extended x) {
  return std::ranges::all_of(propositions, [x](const Proposition& proposition) {
    if (proposition.is_equation()) return true;
    const Value difference = proposition.difference(x);
    return difference && relation_holds(proposition.relation, *difference);
  });
}

Extended find_boundary(std::span<const Proposition> propositions, Extended from, Extended to) {
  const bool at_from = test_propositions(propositions, from);
  for (int i = 0; i < BOUNDARY_HALVINGS; ++i) {
    // The truth at from stays what it was at the start, so the result lies on the other side of
    // the change. For x < 2 between 0 and 4 the first middle, 2, fails and becomes to; after that
    // only from moves.
    const Extended middle = (from + to) / 2;
    (test_propositions(propositions, middle) == at_from ? from : to) = middle;
  }
  return to;
}

bool scan_region(std::span<const Proposition> propositions, const PlotRanges& window,
                 const PixelVisitor& visit) {
  // With no inequality to fail, the test would hold at every pixel and fill the frame.
  if (std::ranges::all_of(propositions, &Proposition::is_equation)) return true;
  for (int row = FIRST_SCAN_ROW; row < FRAME_BOTTOM; row += SCAN_ROW_STEP) {
    if (escape_pressed()) return false;
    // Set once for the whole row, so visit must leave Y unchanged.
    FormulaVariables['Y'] = window.y_at(row);
    for (int column = FRAME_LEFT; column <= FRAME_RIGHT; ++column) {
      if (test_propositions(propositions, window.x_at(column))) visit(column, row);
    }
  }
  return true;
}

bool scan_curve(const Proposition& equation, const PlotRanges& window, const PixelVisitor& visit) {
  const ScreenFunction f{equation.difference, window};
  // Starts out empty, so the first row has no crossing from above.
  std::array<Value, FRAME_WIDTH + 1> row_above;
  for (int row = FIRST_SCAN_ROW; row < FRAME_BOTTOM; row += SCAN_ROW_STEP) {
    if (escape_pressed()) return false;
    Value left;
    for (int column = FRAME_LEFT; column <= FRAME_RIGHT; ++column) {
      Value& above = row_above[column - FRAME_LEFT];
      const Value value = f(column, row);
      // With rows two apart, row - 1 is the halfway point; it depends on SCAN_ROW_STEP being 2.
      if (value && (f.crosses(left, *value, column - 0.5L, row) ||
                    f.crosses(above, *value, column, row - 1) || f.dips(column, row, *value))) {
        visit(column, row);
      }
      // An undefined value is stored too, so no crossing is seen across a gap in the domain.
      left = above = value;
    }
  }
  return true;
}

}  // namespace orvalto::real
