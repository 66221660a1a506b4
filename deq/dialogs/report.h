// The listings, and the pieces of them that the dialogs show too.
#pragma once

#include <string>

#include "deq/state.h"
#include "kit/dialogs/print_file.h"

namespace orvalto::deq {

// " Y3= " and " Z'= ": what stands before the right sides of a numerical problem.
std::string equation_label(int order);
std::string component_label(int component);

// " Y1anf= " or " Zanf= " for a numerical problem; " Y' = " or " z= " for an exact one.
std::string initial_value_label(const OdeProblem& problem, int index);

// Each of these is whole lines.
std::string equation_lines(const OdeProblem& problem);
std::string general_solution_lines(const OdeState& state);
std::string constant_lines(const OdeState& state);

// The problem, its general solution, and the conditions with their constants, as far as known.
void print_exact_solution(const OdeState& state, Listing listing);

// The problem and the table of its run.
void show_numerical_results(const OdeState& state, Listing listing);

}  // namespace orvalto::deq
