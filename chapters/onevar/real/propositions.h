// Equations and inequalities in x, or in x and y, and where they hold.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/onevar/real/real_function.h"
#include "engine/formula/relation.h"
#include "kit/plot/plot_window.h"

namespace orvalto::real {

struct Proposition {
  std::string text;
  // difference <relation> 0, where the difference is the left side minus the right one.
  Relation relation;
  RealFunction difference;

  bool is_equation() const { return relation == Relation::Equal; }
};

// Nothing when the text is no proposition; FormulaErrorText then says why.
std::optional<Proposition> parse_proposition(std::string_view text);

// Whether the solution belongs in the plane rather than on a line.
bool needs_plane(std::span<const Proposition> propositions);

// Whether every inequality is defined and holds at x and the present Y. Equations do not count.
bool test_propositions(std::span<const Proposition> propositions, Extended x);

// Where the truth of the inequalities changes between two points that differ in it.
Extended find_boundary(std::span<const Proposition> propositions, Extended from, Extended to);

// The plane is scanned on every second row of the screen.
inline constexpr int SCAN_ROW_STEP = 2;

using PixelVisitor = std::function<void(int column, int row)>;

// Visit the scanned pixels of the frame where all inequalities hold, or through which the curve of
// an equation passes. False when the user broke off.
bool scan_region(std::span<const Proposition> propositions, const PlotRanges& window,
                 const PixelVisitor& visit);
bool scan_curve(const Proposition& equation, const PlotRanges& window, const PixelVisitor& visit);

}  // namespace orvalto::real
