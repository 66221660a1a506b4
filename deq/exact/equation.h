// y^(n) + a(n-1)*y^(n-1) + ... + a1*y' + a0*y = f(x), solved in closed form.
#pragma once

#include "deq/exact/solution.h"
#include "deq/problem.h"

namespace orvalto::deq {

// For the present p and q, with its numbers written to at least these digits.
SolveResult solve_linear_deq_exact(const OdeProblem& problem, Digits digits = Digits::Usual);

}  // namespace orvalto::deq
