// Typing a problem, and correcting it entry by entry.
#pragma once

#include <cstdint>
#include <optional>

#include "chapters/linalg/transport/problem.h"

namespace orvalto::linalg::transport {

// Nothing when the input is broken off.
std::optional<TransportProblem> type_transport_problem();
std::optional<TransportProblem> type_route_problem();

enum class Correction : std::uint8_t { Offers = 1, Requirements, Costs, Quit };

// Offers corrections at the cursor until the user wants no more. True when any was chosen. The
// number behind the last origin or destination adds one.
bool correct_transport_problem(TransportProblem& problem, Correction highlighted);

}  // namespace orvalto::linalg::transport
