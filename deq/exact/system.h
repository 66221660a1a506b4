// y' = A*y + f(x) for up to three components, solved in closed form.
#pragma once

#include "deq/exact/solution.h"
#include "deq/problem.h"

namespace orvalto::deq {

// For the present p and q. Each f(x) must be a polynomial of degree 2 at most times exp(a*x).
// Its numbers are written to at least these digits.
SolveResult solve_linear_system_exact(const OdeProblem& problem, Digits digits = Digits::Usual);

}  // namespace orvalto::deq
