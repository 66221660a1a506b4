/*
 * Enlarges, writes out and evaluates a problem whose numbers are still typed texts. The kind
 * decides the shape and which costs count: a route is square and has no offers or requirements,
 * and a symmetric one is read above its diagonal. Evaluation skips the costs that is_given rules
 * out and copies a symmetric cost to its mirror cell, so that both directions of a leg cost the
 * same.
 */
#include "chapters/linalg/transport/problem.h"

#include <algorithm>

#include "kit/dialogs/entry_rows.h"
#include "kit/dialogs/value_input.h"

namespace orvalto::linalg::transport {
namespace {

void grow(Entries& entries, int count) {
  if (std::ssize(entries) < count) entries.resize(count, "0");
}

}  // namespace

bool TransportProblem::is_given(int origin, int destination) const {
  if (kind == ProblemKind::SymmetricRoute) return destination > origin;
  return kind == ProblemKind::Transport || destination != origin;
}

bool TransportProblem::has_heading(int origin) const {
  return kind != ProblemKind::SymmetricRoute || origin + 1 < origins();
}

void grow_problem(TransportProblem& problem, int origins, int destinations) {
  if (problem.is_route()) {
    origins = destinations = std::max(origins, destinations);
  } else {
    grow(problem.offers, origins);
    grow(problem.requirements, destinations);
  }
  // The width is read from the first row, so there must be one. Growing 2 x 3 costs to 4 x 2 gives
  // 4 x 3: nothing typed is cut off, and the new rows are as wide as the old.
  if (!problem.costs.empty()) destinations = std::max(destinations, problem.destinations());
  problem.costs.resize(std::max(origins, problem.origins()));
  for (Entries& row : problem.costs) grow(row, destinations);
}

std::vector<std::string> problem_rows(const TransportProblem& problem) {
  std::vector<std::string> rows;
  if (!problem.is_route()) rows = {join_row(problem.offers), join_row(problem.requirements)};
  for (const Entries& row : problem.costs) rows.push_back(join_row(row));
  return rows;
}

std::optional<EvaluatedProblem> evaluate_transport_problem(const TransportProblem& problem) {
  EvaluatedProblem evaluated;
  bool valid = true;
  // An entry without a value stands in as 0 and clears `valid`, so the loops run on and the answer
  // is refused at the end. An entry of -3 is counted once and becomes 0.
  const auto value_of = [&](const std::string& entry) {
    const std::optional<Extended> value = evaluate_term(entry);
    valid = valid && value.has_value();
    if (value.value_or(0) < 0) ++evaluated.negative_values;
    return std::max(0.0L, value.value_or(0));
  };

  auto& [offers, requirements, costs] = evaluated.table;
  for (const std::string& entry : problem.offers) offers.emplace_back(value_of(entry));
  for (const std::string& entry : problem.requirements) requirements.emplace_back(value_of(entry));
  costs = Matrix<Real6>(problem.origins(), problem.destinations());
  for (int i = 0; i < costs.rows(); ++i) {
    for (int j = 0; j < costs.columns(); ++j) {
      if (!problem.is_given(i, j)) continue;
      costs(i, j) = value_of(problem.costs[i][j]);
      if (problem.kind == ProblemKind::SymmetricRoute) costs(j, i) = costs(i, j);
    }
  }
  return valid ? std::optional(evaluated) : std::nullopt;
}

}  // namespace orvalto::linalg::transport
