#include "chapters/linalg/transport/plan.h"

#include <algorithm>
#include <utility>

#include "chapters/linalg/transport/tally.h"

namespace orvalto::linalg::transport {
namespace {

// A hundred times what a full table needs. Only sums that even a Tally cannot hold get here.
constexpr int CYCLE_LIMIT = 10'000;

struct Cell {
  int row = 0;
  int column = 0;

  bool operator==(const Cell&) const = default;
  // Orders cells row by row.
  std::pair<int, int> rank() const { return {row, column}; }
};

// A table whose offers and requirements agree, if need be through a dummy whose routes cost
// nothing. Its lines are numbered through: first the rows, then the columns.
struct BalancedTable {
  Matrix<Tally> costs;
  std::vector<Tally> amounts;  // of each line

  int rows() const { return costs.rows(); }
  int lines() const { return static_cast<int>(amounts.size()); }
  int column_line(Cell cell) const { return rows() + cell.column; }
  const Tally& cost(Cell cell) const { return costs(cell.row, cell.column); }
};

// The basic cells join all lines without a circle: a tree, which hangs from the first row.
struct BasisTree {
  struct Link {
    int parent = 0;
    int depth = 0;
    Cell cell;  // where the line crosses its parent
  };
  std::vector<Link> links;  // of each line
  std::vector<int> order;   // every line but the first, parents before their children
};

BalancedTable add_dummy_if_unbalanced(const TransportTable& table) {
  std::vector<Tally> offers(table.offers.begin(), table.offers.end());
  std::vector<Tally> requirements(table.requirements.begin(), table.requirements.end());
  Tally surplus;
  for (const Tally& offer : offers) surplus += offer;
  for (const Tally& requirement : requirements) surplus -= requirement;
  if (surplus.value() > 0) requirements.push_back(surplus);
  if (surplus.value() < 0) offers.push_back(Tally() - surplus);

  BalancedTable balanced{Matrix<Tally>(offers.size(), requirements.size()), offers};
  balanced.amounts.insert(balanced.amounts.end(), requirements.begin(), requirements.end());
  for (int i = 0; i < table.costs.rows(); ++i) {
    for (int j = 0; j < table.costs.columns(); ++j) balanced.costs(i, j) = Tally(table.costs(i, j));
  }
  return balanced;
}

std::vector<Cell> cells_row_by_row(const BalancedTable& table) {
  std::vector<Cell> cells;
  for (int i = 0; i < table.rows(); ++i) {
    for (int j = 0; j < table.costs.columns(); ++j) cells.push_back({i, j});
  }
  return cells;
}

// Fills the cheapest open cell, again and again. Each closes one line, and the last row and the
// last column stay open to the end, so the basis is complete even where its cells carry nothing.
std::vector<Cell> least_cost_start(const BalancedTable& table) {
  std::vector<Cell> cells = cells_row_by_row(table);
  std::ranges::stable_sort(cells, {}, [&](Cell cell) { return table.cost(cell).value(); });
  std::vector<Tally> remaining = table.amounts;
  std::vector<bool> closed(table.lines());
  int open_rows = table.rows();
  int open_columns = table.costs.columns();
  std::vector<Cell> basis;
  for (const Cell cell : cells) {
    const int row = cell.row;
    const int column = table.column_line(cell);
    if (closed[row] || closed[column]) continue;
    basis.push_back(cell);
    const bool row_used_up = !(remaining[column] < remaining[row]);
    const bool closes_row = open_columns == 1 || (row_used_up && open_rows > 1);
    remaining[closes_row ? column : row] -= remaining[closes_row ? row : column];
    closed[closes_row ? row : column] = true;
    --(closes_row ? open_rows : open_columns);
  }
  return basis;
}

BasisTree tree_of(const BalancedTable& table, const std::vector<Cell>& basis) {
  BasisTree tree{std::vector<BasisTree::Link>(table.lines()), {0}};
  for (std::size_t next = 0; next < tree.order.size(); ++next) {
    const int line = tree.order[next];
    for (const Cell cell : basis) {
      const bool on_line = cell.row == line || table.column_line(cell) == line;
      const int crossing = cell.row == line ? table.column_line(cell) : cell.row;
      if (!on_line || crossing == tree.links[line].parent) continue;
      tree.links[crossing] = {line, tree.links[line].depth + 1, cell};
      tree.order.push_back(crossing);
    }
  }
  tree.order.erase(tree.order.begin());
  return tree;
}

// For each line: the potentials of a basic cell's row and column add up to its cost.
std::vector<Tally> compute_potentials(const BalancedTable& table, const BasisTree& tree) {
  std::vector<Tally> potentials(table.lines());
  for (const int line : tree.order) {
    potentials[line] = table.cost(tree.links[line].cell) - potentials[tree.links[line].parent];
  }
  return potentials;
}

// For each line the quantity in its link: what its children leave of its amount. Taken from the
// amounts for every basis, the quantities carry no rounding from one cycle to the next.
std::vector<Tally> compute_quantities(const BalancedTable& table, const BasisTree& tree) {
  std::vector<Tally> quantities = table.amounts;
  for (auto line = tree.order.rbegin(); line != tree.order.rend(); ++line) {
    quantities[tree.links[*line].parent] -= quantities[*line];
  }
  return quantities;
}

// Taking the first cell that saves anything is slower, but can never go round in a circle.
enum class EnteringRule : bool { LargestSaving, FirstSaving };

std::optional<Cell> entering_cell(const BalancedTable& table, const BasisTree& tree,
                                  EnteringRule rule) {
  const std::vector<Tally> potentials = compute_potentials(table, tree);
  std::optional<Cell> entering;
  Tally best;
  for (const Cell cell : cells_row_by_row(table)) {
    const Tally reduced =
        table.cost(cell) - potentials[cell.row] - potentials[table.column_line(cell)];
    if (!(reduced < best)) continue;
    if (rule == EnteringRule::FirstSaving) return cell;
    best = reduced;
    entering = cell;
  }
  return entering;
}

// The cycle climbs from the entering cell's row and from its column until the two paths meet. On
// each path every other link loses what the entering cell gains, beginning with the first.
std::vector<int> losing_links(const BalancedTable& table, const BasisTree& tree, Cell entering) {
  std::vector<int> losing;
  int from_row = entering.row;
  int from_column = table.column_line(entering);
  while (from_row != from_column) {
    const bool row_is_deeper = tree.links[from_row].depth > tree.links[from_column].depth;
    int& line = row_is_deeper ? from_row : from_column;
    if ((line < table.rows()) == row_is_deeper) losing.push_back(line);
    line = tree.links[line].parent;
  }
  return losing;
}

// The entering cell replaces the first cell that it empties. False when no quantity moves.
bool step_around_cycle(const BalancedTable& table, const BasisTree& tree, Cell entering,
                       std::vector<Cell>& basis) {
  const std::vector<Tally> quantities = compute_quantities(table, tree);
  std::vector<int> losing = losing_links(table, tree, entering);
  std::ranges::sort(losing, {}, [&](int line) { return tree.links[line].cell.rank(); });
  int leaving = losing.front();
  for (const int line : losing) {
    if (quantities[line] < quantities[leaving]) leaving = line;
  }
  std::ranges::replace(basis, tree.links[leaving].cell, entering);
  return quantities[leaving].value() > 0;
}

void read_plan(const BalancedTable& table, const BasisTree& tree, TransportPlan& plan) {
  const int origins = plan.quantities.rows();
  const int destinations = plan.quantities.columns();
  if (table.rows() > origins) plan.missed.resize(destinations);
  if (table.costs.columns() > destinations) plan.left_over.resize(origins);
  const std::vector<Tally> quantities = compute_quantities(table, tree);
  for (const int line : tree.order) {
    const Cell cell = tree.links[line].cell;
    const Extended quantity = std::max(0.0L, quantities[line].value());
    plan.total_cost += quantity * table.cost(cell).value();
    if (cell.row == origins) {
      plan.missed[cell.column] = quantity;
    } else if (cell.column == destinations) {
      plan.left_over[cell.row] = quantity;
    } else {
      plan.quantities(cell.row, cell.column) = quantity;
    }
  }
}

}  // namespace

std::optional<TransportPlan> optimise_plan(const TransportTable& table) {
  const BalancedTable balanced = add_dummy_if_unbalanced(table);
  std::vector<Cell> basis = least_cost_start(balanced);
  TransportPlan plan;
  plan.quantities = RealMatrix(table.costs.rows(), table.costs.columns());
  for (int idle_steps = 0; plan.cycles < CYCLE_LIMIT; ++plan.cycles) {
    const BasisTree tree = tree_of(balanced, basis);
    const bool stalled = idle_steps > balanced.lines();
    const std::optional<Cell> entering = entering_cell(
        balanced, tree, stalled ? EnteringRule::FirstSaving : EnteringRule::LargestSaving);
    if (!entering) {
      read_plan(balanced, tree, plan);
      return fits_real6(plan.total_cost) ? std::optional(plan) : std::nullopt;
    }
    idle_steps = step_around_cycle(balanced, tree, *entering, basis) ? 0 : idle_steps + 1;
  }
  return std::nullopt;
}

}  // namespace orvalto::linalg::transport
