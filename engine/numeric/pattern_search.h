// A randomised pattern search for the minimum of a function of several variables.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/real6.h"

namespace orvalto {

using SearchPoint = std::vector<Real6>;

// The value at a point, or nothing where there is none.
using Objective = std::function<std::optional<Extended>(const SearchPoint&)>;

// A function that falls below this is taken to have no minimum.
inline constexpr Extended UNBOUNDED_BELOW = -1e7L;

// The two moves of the search. The loop is the caller's, who reads keys and shows values in it:
//
//   while (search.exploratory_moves() && search.value() > UNBOUNDED_BELOW) search.pattern_move();
//
// Only a gain changes the point, so value() is always the value at point(). A trial without a
// value, or beyond the range of a Real6, is no gain.
class PatternSearch {
 public:
  PatternSearch(Objective objective, SearchPoint start, Real6 start_value);

  // Tries a step up and down in every coordinate, with ever shorter steps until one of them gains.
  // False when none does: the search has converged.
  bool exploratory_moves();
  // Repeats the steps that gained, doubling them for as long as that gains too.
  void pattern_move();

  const SearchPoint& point() const { return point_; }
  Real6 value() const { return value_; }
  // The explorations and the single pattern moves so far.
  int iterations() const { return iterations_; }

 private:
  bool explore_coordinate(int index);
  bool move_if_better(const SearchPoint& trial);

  Objective objective_;
  SearchPoint point_;
  Real6 value_;
  std::vector<Extended> pattern_;
  Extended step_factor_ = 2;
  int iterations_ = 0;
};

}  // namespace orvalto
