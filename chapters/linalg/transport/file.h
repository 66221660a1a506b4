// The "top" and "run" files: the rows of the problem, each ended by ";". A route file begins with
// "u" when the table is asymmetric, else with "n".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chapters/linalg/transport/problem.h"

namespace orvalto::linalg::transport {

inline constexpr std::string_view TRANSPORT_EXTENSION = "top";
inline constexpr std::string_view ROUTE_EXTENSION = "run";

std::string encode_problem(const TransportProblem& problem);

// Nothing for a file that is cut off or beyond the limits, or whose rows do not fit together.
std::optional<TransportProblem> decode_transport_problem(std::string_view bytes);
std::optional<TransportProblem> decode_route_problem(std::string_view bytes);

}  // namespace orvalto::linalg::transport
