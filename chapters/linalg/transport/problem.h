// A transport or shortest-route problem as the user typed it: expressions in p and q.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "chapters/linalg/transport/plan.h"
#include "chapters/linalg/transport/route.h"

namespace orvalto::linalg::transport {

// Origins, and likewise destinations.
inline constexpr int MAX_PLACES = 15;
inline constexpr int MAX_STATIONS = 11;

enum class ProblemKind : std::uint8_t { Transport, SymmetricRoute, AsymmetricRoute };

using Entries = std::vector<std::string>;

// The problem has left the number domain, or its search was broken off.
struct NoResult {};

// Origins and destinations count from 0; the stations of a route problem are both.
struct TransportProblem {
  ProblemKind kind = ProblemKind::Transport;
  // A route problem has neither.
  Entries offers;
  Entries requirements;
  // A row for each origin, with an entry for each destination.
  std::vector<Entries> costs;
  std::variant<NoResult, TransportPlan, Route> result;

  bool is_route() const { return kind != ProblemKind::Transport; }
  int limit() const { return is_route() ? MAX_STATIONS : MAX_PLACES; }
  int origins() const { return static_cast<int>(costs.size()); }
  int destinations() const { return static_cast<int>(costs.front().size()); }

  // Whether this cost is the user's to give. No station has an expense to itself, and a symmetric
  // table is given above its diagonal.
  bool is_given(int origin, int destination) const;
  // The last station of a symmetric problem has nothing left to give.
  bool has_heading(int origin) const;
};

// Adds entries "0" until the problem has at least this size. A route problem stays square.
void grow_problem(TransportProblem& problem, int origins, int destinations);

// The offers and the requirements, if there are any, and then the costs.
std::vector<std::string> problem_rows(const TransportProblem& problem);

struct EvaluatedProblem {
  TransportTable table;
  // How many values were negative, and are 0 in the table.
  int negative_values = 0;
};
// The numbers for the present p and q; nothing when an entry has no value.
std::optional<EvaluatedProblem> evaluate_transport_problem(const TransportProblem& problem);

}  // namespace orvalto::linalg::transport
