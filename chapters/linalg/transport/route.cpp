#include "chapters/linalg/transport/route.h"

#include <bit>
#include <limits>

#include "chapters/linalg/transport/tally.h"
#include "kit/screen/keys.h"

namespace orvalto::linalg::transport {
namespace {

// One bit for each station.
using StationSet = unsigned;

// The keyboard is looked at before the orders of so many last stations are tried.
constexpr int STATIONS_BETWEEN_POLLS = 5;

struct RouteSearch {
  const Matrix<Real6>& expenses;
  std::vector<int> order;
  Route best = {};
  // A route is better when it costs less than this, which leaves out those that differ from the
  // best one only by the rounding of their decimals.
  Extended bound = std::numeric_limits<Extended>::infinity();
};

void keep_route(RouteSearch& search) {
  Tally total;
  int from = search.order.back();
  for (const int to : search.order) {
    total += Tally(search.expenses(from, to));
    from = to;
  }
  search.best = {search.order, total.value()};
  search.bound = total.value() - 2 * total.doubt();
}

// Tries every way on from the first `visited` stations of the order. False after ESC.
bool continue_route(RouteSearch& search, int visited, StationSet unvisited, Extended spent) {
  const int here = search.order[visited - 1];
  if (unvisited == 0) {
    if (spent + search.expenses(here, 0) < search.bound) keep_route(search);
    return true;
  }
  if (std::ssize(search.order) - visited >= STATIONS_BETWEEN_POLLS && escape_pressed()) {
    return false;
  }
  for (StationSet choices = unvisited; choices != 0; choices &= choices - 1) {
    const int next = std::countr_zero(choices);
    const Extended spent_there = spent + search.expenses(here, next);
    // No expense is negative, so a beginning that is too dear has no cheap end.
    if (spent_there >= search.bound) continue;
    search.order[visited] = next;
    if (!continue_route(search, visited + 1, unvisited & ~(1U << next), spent_there)) return false;
  }
  return true;
}

}  // namespace

std::optional<Route> search_shortest_route(const Matrix<Real6>& expenses) {
  RouteSearch search{expenses, std::vector<int>(expenses.rows())};
  const StationSet all_but_the_first = (1U << expenses.rows()) - 2;
  if (!continue_route(search, 1, all_but_the_first, 0)) return std::nullopt;
  return search.best;
}

}  // namespace orvalto::linalg::transport
