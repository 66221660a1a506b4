// The cheapest transport plan: the least-cost start, improved by the method of potentials.
#pragma once

#include <optional>
#include <vector>

#include "engine/numeric/matrix.h"

namespace orvalto::linalg::transport {

// Nothing in it is negative. The costs have a row for each offer and a column for each requirement.
struct TransportTable {
  std::vector<Real6> offers;
  std::vector<Real6> requirements;
  Matrix<Real6> costs;
};

struct TransportPlan {
  RealMatrix quantities;
  // For each origin when the offers exceed the requirements, else empty.
  std::vector<Extended> left_over;
  // For each destination when the requirements exceed the offers, else empty.
  std::vector<Extended> missed;
  Extended total_cost = 0;
  int cycles = 0;
};

// Nothing when the numbers are too large, or too far apart, to be reckoned with.
std::optional<TransportPlan> optimise_plan(const TransportTable& table);

}  // namespace orvalto::linalg::transport
