// The problem file: "d", a digit for the type, a digit for the order, and fields that end in ";".
// Every text is followed, sooner or later, by its compiled form.
#pragma once

#include <string>
#include <string_view>

#include "deq/problem.h"

namespace orvalto::deq {

inline constexpr std::string_view PROBLEM_FILE_EXTENSION = "ode";

std::string encode_problem(const OdeProblem& problem);

// False, and the problem stays as it is, unless the bytes are one whole problem whose texts
// compile. The compiled forms in the file are never used.
bool decode_problem(std::string_view bytes, OdeProblem& problem);

}  // namespace orvalto::deq
