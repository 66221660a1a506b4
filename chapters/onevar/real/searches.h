// Roots, extrema and inflection points, one at a time. For a curve the search runs in t.
#pragma once

#include <cstdint>

#include "chapters/onevar/real/state.h"

namespace orvalto::real {

enum class SearchOutcome : std::uint8_t {
  Found,
  NotOfThatKind,  // it converged, but to a point that is no extremum or no inflection point
  Divergent,
  LeftDomain,
};

struct SearchResult {
  SearchOutcome outcome;
  Real6 at;  // the last iterate
  PointKind kind = PointKind::Root;
};

SearchResult newton_root(const RealFunction& y, Real6 start);

// Bisection and regula falsi in turns; y(a) and y(b) must not have the same sign. Where the change
// of sign turns out to be a pole or a jump, the search is divergent.
SearchResult bracket_root(const RealFunction& y, Real6 a, Real6 b);

SearchResult search_extremum(const RealFunctionState& state, Real6 start);

// Needs the second derivatives.
SearchResult search_inflection_point(const RealFunctionState& state, Real6 start);

// A point that was found, rounded. A curve may have no x there.
struct FoundPoint {
  Real6 at;
  std::optional<Real6> x;
  Real6 y;
};
FoundPoint found_point(const RealFunctionState& state, const SearchResult& result);

}  // namespace orvalto::real
