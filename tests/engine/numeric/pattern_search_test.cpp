/*
 * Runs the pattern search to its end on functions with a known minimum, an edge or no lower bound.
 * minimise takes turns between exploratory and pattern moves until no exploratory move helps or
 * the value falls to UNBOUNDED_BELOW.
 */
#include "engine/numeric/pattern_search.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvalto {
namespace {

PatternSearch minimise(const Objective& f, const SearchPoint& start) {
  // The start must lie inside the domain, or value() throws.
  PatternSearch search(f, start, f(start).value());
  while (search.exploratory_moves() && search.value() > UNBOUNDED_BELOW) search.pattern_move();
  // The search keeps its value rounded to Real6, so the objective is rounded before the exact
  // comparison.
  EXPECT_EQ(search.value(), Real6(f(search.point()).value()));
  return search;
}

TEST(PatternSearchMoves, FollowRosenbrocksValley) {
  const Objective valley = [](const SearchPoint& c) {
    return 100 * std::pow(c[1] - c[0] * c[0], 2) + std::pow(1 - c[0], 2);
  };
  for (const SearchPoint& start : {SearchPoint{-1.2L, 1}, SearchPoint{0, 0}}) {
    const SearchPoint found = minimise(valley, start).point();
    EXPECT_NEAR(found[0], 1, 1e-6);
    EXPECT_NEAR(found[1], 1, 1e-6);
  }
}

TEST(PatternSearchMoves, EndAtTheEdgeOfTheDomainAndOfTheNumberRange) {
  const Objective bounded = [](const SearchPoint& c) {
    // An empty result marks points outside the domain; the minimum lies right on the edge at 2.
    return c[0] < 2 ? std::nullopt : std::optional<Extended>(c[0]);
  };
  EXPECT_NEAR(minimise(bounded, {7}).point()[0], 2, 1e-9);

  const Objective falling = [](const SearchPoint& c) { return -c[0]; };
  EXPECT_LT(minimise(falling, {1}).value(), UNBOUNDED_BELOW);

  // The logarithm falls so slowly that the point could leave the Real6 range before the value
  // counts as unbounded.
  const Objective slowly_falling = [](const SearchPoint& c) { return -std::log(std::abs(c[0])); };
  EXPECT_TRUE(fits_real6(minimise(slowly_falling, {1}).point()[0]));
}

}  // namespace
}  // namespace orvalto
