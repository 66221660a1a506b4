// The listings of a problem and of its result. They write to PrintFile, which the caller opens and
// closes.
#pragma once

#include <string>
#include <string_view>

#include "chapters/linalg/transport/problem.h"

namespace orvalto::linalg::transport {

// The input has the same headings as the listing.
inline constexpr std::string_view OFFERS_HEADING = " Offers at the origin";
inline constexpr std::string_view REQUIREMENTS_HEADING = " Requirements at the destination";
std::string costs_heading(int origin);

// With the values of the parameters that are in use.
void list_transport_problem(const TransportProblem& problem);

void list_transport_results(const TransportProblem& problem);

}  // namespace orvalto::linalg::transport
