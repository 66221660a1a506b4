// General solutions as formula texts in x and the constants C1 to C5.
#pragma once

#include <span>
#include <string>

#include "deq/exact/solution.h"
#include "engine/numeric/roots.h"

namespace orvalto::deq {

// "C1" for the index 0.
std::string constant_name(int index);

// The homogeneous solution of an equation, its constants numbered in the order of the roots (each
// conjugate pair given once), cosines before sines: (C1+C2*x)*exp(2*x)+C3*cos(x)+C4*sin(x).
std::string general_text(std::span<const Root> roots, Digits digits);

// One summand of the particular solution of an equation, beginning with its sign. `resonance` is
// the power of x that all its terms share by being resonant: +x*exp(x)*(1+2*x).
std::string particular_text(const Summand& summand, int resonance, Digits digits);

// The number that a text shows for the value.
Extended shown_value(Extended value, Digits digits);

// The functions with every number in them as a text shows it.
SummandSum as_shown(SummandSum sum, Digits digits);
// The same for a whole general solution: its constants are fitted to this one.
ExactSolution as_shown(const ExactSolution& solution);

// One component of the whole general solution of a system.
std::string system_text(const ExactSolution& solution, int component);

}  // namespace orvalto::deq
