// The cheapest round trip through all stations.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto::linalg::transport {

struct Route {
  // Counted from 0. The trip begins at station 0 and returns there.
  std::vector<int> stations;
  Extended total_expenses = 0;
};

// Tries the orders as a dictionary would list them, and keeps the first of the cheapest. The table
// is square and nowhere negative. Nothing after ESC.
std::optional<Route> search_shortest_route(const Matrix<Real6>& expenses);

}  // namespace orvalto::linalg::transport
