/*
 * Compares search_shortest_route with a table-based solver in integers, on random expenses for 1
 * to 11 stations. The integer solver decides ties exactly, so the search has to treat equal sums
 * of decimals as equal to return the same order of stations.
 */
#include "chapters/linalg/transport/route.h"

#include <gtest/gtest.h>

#include <random>

namespace orvalto::linalg::transport {
namespace {

// By dynamic programming: the least expense from each station through each set of others and home.
// Following it forward gives the cheapest order that a dictionary lists first.
Route first_cheapest_route(const Matrix<int>& expenses) {
  const int size = expenses.rows();
  Matrix<int> rest(1 << size, size);
  Matrix<int> next(1 << size, size);
  // Bit 0 stays clear because station 0 is home, hence the step of 2. Taking a station out gives a
  // smaller set, whose row is already filled.
  for (int set = 0; set < 1 << size; set += 2) {
    for (int from = 0; from < size; ++from) {
      rest(set, from) = set == 0 ? expenses(from, 0) : INTEGER_LIMIT;
      for (int to = 1; to < size; ++to) {
        if ((set >> to & 1) == 0) continue;
        const int total = expenses(from, to) + rest(set ^ 1 << to, to);
        // On a tie the lower station stays, which makes the order the first in the dictionary.
        if (total >= rest(set, from)) continue;
        rest(set, from) = total;
        next(set, from) = to;
      }
    }
  }
  const int all = (1 << size) - 2;
  Route route{{0}, static_cast<Extended>(rest(all, 0))};
  // Each step removes the station just appended. With 3 stations the set starts as 6, stations 1
  // and 2.
  for (int set = all; set != 0; set ^= 1 << route.stations.back()) {
    route.stations.push_back(next(set, route.stations.back()));
  }
  return route;
}

TEST(RoundTrips, AreTheFirstOfTheCheapestEvenInDecimals) {
  std::mt19937 random(11);
  for (int run = 0; run < 220; ++run) {
    const int size = 1 + run % 11;
    const bool symmetric = run % 2 == 0;
    Matrix<int> tenths(size, size);
    Matrix<Real6> expenses(size, size);
    for (int i = 0; i < size; ++i) {
      for (int j = 0; j < size; ++j) {
        // Only 12 different values occur, so ties are frequent.
        if (i != j) tenths(i, j) = symmetric && j < i ? tenths(j, i) : random() % 12;
        expenses(i, j) = tenths(i, j) / 10.0L;
      }
    }
    const Route expected = first_cheapest_route(tenths);
    const Route found = search_shortest_route(expenses).value();
    ASSERT_EQ(found.stations, expected.stations) << run;
    ASSERT_NEAR(found.total_expenses, expected.total_expenses / 10, 1e-10) << run;
  }
}

}  // namespace
}  // namespace orvalto::linalg::transport
