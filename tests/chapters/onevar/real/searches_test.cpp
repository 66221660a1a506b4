/*
 * Runs the numeric searches for roots, extrema and inflection points on typed formulas whose
 * answers are known in closed form, and checks that poles, jumps, asymptotes and flat points end
 * in another outcome. Successful searches go through one helper that compares outcome, place and
 * kind. The point tables are filled directly, without a search.
 */
#include "chapters/onevar/real/searches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/chapters/onevar/real/typed_function.h"

namespace orvalto::real {
namespace {

using enum SearchOutcome;

// The assertion leaves only this helper when the outcome differs, so place and kind are compared
// just for a point that was found, and the calling test goes on.
void expect_found(const SearchResult& result, Extended at, PointKind kind = PointKind::Root) {
  ASSERT_EQ(result.outcome, Found);
  EXPECT_NEAR(result.at, at, 2e-5);
  EXPECT_EQ(result.kind, kind);
}

// (x-a)(x-b)(x-c) has its inflection point at the mean of the roots, and an extremum to each side.
TEST(RealSearches, FindAllThePointsOfACubic) {
  std::mt19937 random(1);
  for (int i = 0; i < 100; ++i) {
    const int a = static_cast<int>(random() % 20);
    const int b = a + 1 + static_cast<int>(random() % 9);
    const int c = b + 1 + static_cast<int>(random() % 9);
    const auto state = typed_function(concat("(x-", a, ")*(x-", b, ")*(x-", c, ')'));
    SCOPED_TRACE(state.y_text);
    const Extended mean = (a + b + c) / 3.0L;
    // The derivative 3x^2 - 6*mean*x + (ab+bc+ac) is zero at mean ± spread. Roots 0, 1 and 2 give
    // a mean of 1 and a spread of sqrt(1 - 2/3) = 0.577.
    const Extended spread = std::sqrt(mean * mean - (a * b + b * c + a * c) / 3.0L);

    expect_found(newton_root(state.y(), c + 3), c);
    // Neighbouring roots are at least 1 apart, so this interval holds b alone and the cubic
    // changes sign across it.
    expect_found(bracket_root(state.y(), a + 0.3L, c - 0.1L), b);
    expect_found(search_extremum(state, a), mean - spread, PointKind::Maximum);
    expect_found(search_extremum(state, c), mean + spread, PointKind::Minimum);
    expect_found(search_inflection_point(state, a), mean, PointKind::Inflection);
  }
}

TEST(RealSearches, APoleOrAJumpIsNoRoot) {
  EXPECT_NE(bracket_root(typed_function("tan(x)").y(), 1, 2).outcome, Found);
  // ln(x) does have a root at 1, but the interval begins at -1, where it has no real value.
  for (const char* y : {"1/x", "sgn(x)+0.5", "1/(x^2-2)", "x-1+sgn(x-1.1)", "ln(x)"}) {
    EXPECT_NE(bracket_root(typed_function(y).y(), -1, 2).outcome, Found) << y;
  }
}

TEST(RealSearches, SteepFlatAndFarRootsAreRoots) {
  expect_found(bracket_root(typed_function("1E7*(x^2-2)").y(), 0, 2), std::sqrt(2.0L));
  expect_found(bracket_root(typed_function("x^3").y(), -1, 2), 0);
  expect_found(bracket_root(typed_function("x-1").y(), 1, 3), 1);
  expect_found(bracket_root(typed_function("x-1").y(), 3, 1), 1);
  expect_found(newton_root(typed_function("x^2-2E6").y(), 1000), std::sqrt(2e6L));
  expect_found(newton_root(typed_function("x-3E6").y(), 0), 3e6);
}

TEST(RealSearches, NewtonDoesNotTakeAnAsymptoteForARoot) {
  // For 1/x^2 a plain Newton step takes x to 1.5x, so 5 goes to 7.5 and 11.25 while the value
  // shrinks towards 0 without reaching it.
  for (const char* y : {"1/x^2", "exp(-x^2)", "exp(-9*x)", "x^2+1"}) {
    EXPECT_EQ(newton_root(typed_function(y).y(), 5).outcome, Divergent) << y;
  }
  // The slope is nearly flat here: a plain Newton step is 1/(2x) = 500 long and lands where the
  // value underflows to 0.
  EXPECT_EQ(newton_root(typed_function("exp(-x^2)").y(), 0.001).outcome, Divergent);
  EXPECT_EQ(newton_root(typed_function("ln(x)").y(), 5).outcome, LeftDomain);
}

TEST(RealSearches, ATailAtAnEndOfTheIntervalIsNoRoot) {
  expect_found(bracket_root(typed_function("x*exp(-x^2)").y(), -5, 6), 0);
  expect_found(bracket_root(typed_function("(x-1)*exp(-x)").y(), 0, 70), 1);
  EXPECT_EQ(bracket_root(typed_function("exp(-x)").y(), 0, 100).outcome, Divergent);
  // This root lies on the end of the interval and has no sign change beside it.
  expect_found(bracket_root(typed_function("x^8*exp(x)").y(), 0, 1), 0);
  expect_found(bracket_root(typed_function("ent(x)").y(), 0.5, 2), 0.5);
}

TEST(RealSearches, FlatPointsAreToldApart) {
  EXPECT_EQ(search_extremum(typed_function("x^3"), 1).outcome, NotOfThatKind);
  EXPECT_EQ(search_extremum(typed_function("x^4-0.00005*x^2"), 0).outcome, NotOfThatKind);
  EXPECT_EQ(search_extremum(typed_function("2*x"), 1).outcome, Divergent);
  // The second derivative is also 0 at this minimum, so its sign alone cannot settle the kind.
  expect_found(search_extremum(typed_function("(x-1)^6"), 2), 1, PointKind::Minimum);
  for (const Real6 start : {0, 1, -3}) {
    EXPECT_EQ(search_inflection_point(typed_function("x^4"), start).outcome, NotOfThatKind);
  }
  EXPECT_EQ(search_inflection_point(typed_function("x^2"), 1).outcome, Divergent);
  expect_found(search_inflection_point(typed_function("x^5"), 1), 0, PointKind::Inflection);
}

TEST(RealSearches, AnExtremumIsFoundWithoutSymbolicDerivatives) {
  RealFunctionState state = typed_function("x*exp(-x)");
  state.has_second_derivatives = false;
  expect_found(search_extremum(state, 0.5), 1, PointKind::Maximum);
}

TEST(RealSearches, TablesAreSortedAndAFullOneLosesItsLastPoint) {
  PointTables tables;
  for (const int x : {3, 1, 2, 1}) store_point(tables, {PointKind::Root, x, 0});
  ASSERT_EQ(tables.roots.size(), 3U);
  for (int x = 4; x <= 15; ++x) store_point(tables, {PointKind::Root, x, 0});
  // The table already holds 1 to 15; storing 0 in front pushes out 15 and leaves 0 to 14.
  store_point(tables, {PointKind::Root, 0, 0});
  ASSERT_EQ(tables.roots.size(), 15U);
  for (int x = 0; x < 15; ++x) EXPECT_EQ(tables.roots[x].x, x);
}

}  // namespace
}  // namespace orvalto::real
