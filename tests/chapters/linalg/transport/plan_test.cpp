/*
 * Checks the plans of optimise_plan against a second solver that works in whole numbers. Network
 * finds a cheapest flow by repeated path search, least_cost_by_flow turns a transport table into
 * such a network, and cost_of counts a plan back into whole units while it checks the balance.
 * random_table and scaled supply the input: a table is solved as it stands and again in decimals
 * and thirds, and the plans must come to the same integer cost.
 */
#include "chapters/linalg/transport/plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <random>
#include <utility>

namespace orvalto::linalg::transport {
namespace {

using Integer = __int128_t;

// A network whose flow is raised along a cheapest path until there is no path left.
class Network {
 public:
  explicit Network(int nodes) : nodes_(nodes) {}

  // Arcs are stored in pairs, so the partner of arc k is k ^ 1: 0 with 1, 2 with 3. The reverse
  // arc starts with no capacity and the negated cost, so flow sent back over it refunds what it
  // had cost. Adding a single arc on its own would break the pairing.
  void connect(int from, int to, Integer capacity, Integer cost) {
    arcs_.push_back({from, to, capacity, cost});
    arcs_.push_back({to, from, 0, -cost});
  }

  Integer cost_of_largest_flow(int source, int sink) {
    for (Integer total = 0;;) {
      const std::vector<int> path = cheapest_path(source, sink);
      if (path.empty()) return total;
      // The path is listed from the sink backwards, so its front is the arc into the sink. Any arc
      // of the path would do as the first guess for the smallest capacity.
      Integer amount = arcs_[path.front()].capacity;
      for (const int arc : path) amount = std::min(amount, arcs_[arc].capacity);
      for (const int arc : path) {
        arcs_[arc].capacity -= amount;
        arcs_[arc ^ 1].capacity += amount;
        total += amount * arcs_[arc].cost;
      }
    }
  }

 private:
  struct Arc {
    int from;
    int to;
    Integer capacity;
    Integer cost;
  };

  // Relaxes the arcs until a whole pass changes nothing, which copes with the negative costs of
  // reverse arcs. A reachable cycle of negative cost would keep it running for ever; raising the
  // flow along cheapest paths only, from costs that are not negative, lets no such cycle arise.
  std::vector<int> cheapest_path(int source, int sink) const {
    std::vector<Integer> distance(nodes_);
    std::vector<int> last_arc(nodes_, -1);
    // Distances start at 0 everywhere, so the distance of a node means nothing until the node is
    // the source or has an arc leading to it.
    const auto reached = [&](int node) { return node == source || last_arc[node] >= 0; };
    for (bool changed = true; std::exchange(changed, false);) {
      for (std::size_t arc = 0; arc < arcs_.size(); ++arc) {
        const auto [from, to, capacity, cost] = arcs_[arc];
        if (capacity == 0 || !reached(from)) continue;
        if (reached(to) && distance[to] <= distance[from] + cost) continue;
        distance[to] = distance[from] + cost;
        last_arc[to] = static_cast<int>(arc);
        changed = true;
      }
    }
    std::vector<int> path;
    // The source keeps -1 as its last arc, which ends the walk. A sink that was not reached has -1
    // too, and the empty path tells the caller to stop.
    for (int node = sink; last_arc[node] >= 0; node = arcs_[last_arc[node]].from) {
      path.push_back(last_arc[node]);
    }
    return path;
  }

  int nodes_;
  std::vector<Arc> arcs_;
};

// For a table of integers.
Integer least_cost_by_flow(const TransportTable& table) {
  const int rows = table.costs.rows();
  const int source = rows + table.costs.columns();
  const auto integer = [](Extended value) { return static_cast<Integer>(value); };
  Network network(source + 2);
  for (int i = 0; i < rows; ++i) network.connect(source, i, integer(table.offers[i]), 0);
  for (int j = 0; j < table.costs.columns(); ++j) {
    network.connect(rows + j, source + 1, integer(table.requirements[j]), 0);
    for (int i = 0; i < rows; ++i) {
      network.connect(i, rows + j, integer(table.offers[i]), integer(table.costs(i, j)));
    }
  }
  return network.cost_of_largest_flow(source, source + 1);
}

// Checks that the plan, counted in these units, delivers the table's amounts; returns its cost.
Integer cost_of(const TransportPlan& plan, const TransportTable& table, Extended unit) {
  // A quantity has to be exactly 0 or more than half a unit. A rounding residue such as 1e-18 in
  // place of 0 fails here instead of vanishing in rint.
  const auto units = [unit](Extended quantity) {
    EXPECT_TRUE(quantity == 0 || quantity > unit / 2) << quantity;
    return std::rint(quantity / unit);
  };
  std::vector<Extended> sent(table.offers.size());
  std::vector<Extended> received(table.requirements.size());
  // An empty list leaves the zeros in place. A list longer than its side of the table would be
  // written past the end.
  std::ranges::transform(plan.left_over, sent.begin(), units);
  std::ranges::transform(plan.missed, received.begin(), units);
  Integer total = 0;
  for (int i = 0; i < table.costs.rows(); ++i) {
    for (int j = 0; j < table.costs.columns(); ++j) {
      const Extended quantity = units(plan.quantities(i, j));
      sent[i] += quantity;
      received[j] += quantity;
      total += static_cast<Integer>(quantity) * static_cast<Integer>(table.costs(i, j) + 0);
    }
  }
  EXPECT_TRUE(std::ranges::equal(sent, table.offers, std::equal_to<Extended>()));
  EXPECT_TRUE(std::ranges::equal(received, table.requirements, std::equal_to<Extended>()));
  return total;
}

TransportTable scaled(TransportTable table, Extended quantity_unit, Extended cost_unit) {
  for (Real6& offer : table.offers) offer *= quantity_unit;
  for (Real6& requirement : table.requirements) requirement *= quantity_unit;
  for (Real6& cost : table.costs.entries()) cost *= cost_unit;
  return table;
}

TEST(TransportPlans, CountTheirCycles) {
  // In the second case the cheapest cell forces the dearest: 10*1 + 10*9 = 100. One cycle moves 10
  // units to the cells of cost 2, which gives 40. In the third, 50 units are offered for 60
  // required, and all of them can travel at cost 1.
  const struct {
    const char* what;
    TransportTable table;
    Extended cost;
    int cycles;
  } cases[] = {
      {"the start is optimal", {{20, 30}, {25, 25}, {{1, 2}, {3, 4}}}, 135, 0},
      {"the cheapest cell is a trap", {{10, 10}, {10, 10}, {{1, 2}, {2, 9}}}, 40, 1},
      {"the start closes all rows early", {{30, 20}, {30, 30}, {{2, 1}, {1, 1}}}, 50, 0},
  };
  for (const auto& c : cases) {
    const TransportPlan plan = optimise_plan(c.table).value();
    EXPECT_EQ(plan.total_cost, c.cost) << c.what;
    EXPECT_EQ(plan.cycles, c.cycles) << c.what;
  }
  // 1e30 units at 1e30 each would cost 1e60, and no plan is returned.
  EXPECT_FALSE(optimise_plan({{1e30}, {1e30}, {{1e30}}}));
}

// Round amounts make degenerate plans. Some routes are forbidden by a huge cost.
TransportTable random_table(std::mt19937& random, int largest) {
  const auto between = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(random);
  };
  const int rows = between(1, largest);
  const int columns = between(1, largest);
  TransportTable table{{}, {}, Matrix<Real6>(rows, columns)};
  while (std::ssize(table.offers) < rows) table.offers.emplace_back(between(0, 4));
  while (std::ssize(table.requirements) < columns) table.requirements.emplace_back(between(0, 4));
  // One value serves the whole table. With 9 the forbidden routes cost no more than a dear
  // ordinary one, while with 1e30 a total no longer fits 64 bits, hence the 128-bit Integer.
  const Extended forbidden = std::array{9.0L, 1e9L, 1e15L, 1e30L}[between(0, 3)];
  for (Real6& cost : table.costs.entries()) cost = between(0, 5) == 0 ? forbidden : between(0, 9);
  return table;
}

TEST(TransportPlans, CostWhatTheCheapestFlowCosts) {
  std::mt19937 random(7);
  for (int run = 0; run < 4000 && !HasFailure(); ++run) {
    SCOPED_TRACE(run);
    TransportTable table = random_table(random, run % 10 == 0 ? 15 : 5);
    const Integer least = least_cost_by_flow(table);
    const TransportPlan plan = optimise_plan(table).value();
    EXPECT_TRUE(cost_of(plan, table, 1) == least);
    // The tolerance is relative, so a plan that costs nothing must report exactly 0.
    EXPECT_NEAR(plan.total_cost, static_cast<Extended>(least), 1e-12 * plan.total_cost);

    // Decimals and thirds change neither the steps nor the balance.
    for (const Extended unit : {0.1L, 1.0L / 3}) {
      // A third has no exact binary form, nor has a tenth, so sums that balance in whole units
      // balance here only up to rounding. An equal number of cycles shows that this does not
      // mislead the optimiser.
      const TransportPlan fractional = optimise_plan(scaled(table, unit, 0.1L)).value();
      EXPECT_TRUE(cost_of(fractional, table, unit) == least);
      EXPECT_EQ(fractional.cycles, plan.cycles);
      EXPECT_EQ(fractional.missed.size(), plan.missed.size());
      EXPECT_EQ(fractional.left_over.size(), plan.left_over.size());
    }

    // The requirements come to 60 at most, so nearly all of this offer is left over. What is sent
    // and what is left must still add up to exactly 1e15.
    table.offers.front() = 1e15;
    EXPECT_TRUE(cost_of(optimise_plan(table).value(), table, 1) == least_cost_by_flow(table));
  }
}

}  // namespace
}  // namespace orvalto::linalg::transport
