// Linear programs as numbers, and the two-phase simplex method.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/real6.h"

namespace orvalto::linalg::programming {

// Numbered as in the menu and in the files.
enum class Relation : std::uint8_t { AtMost = 1, AtLeast, Equal };

struct Constraint {
  std::vector<Extended> coefficients;
  Relation relation = Relation::AtMost;
  Extended right_side = 0;
};

// The objective, every constraint and `nonnegative` have one entry for each variable.
struct NumericProgram {
  std::vector<Extended> objective;
  bool maximise = true;
  std::vector<Constraint> constraints;
  std::vector<bool> nonnegative;
};

enum class Outcome : std::uint8_t { Optimal, Unbounded, Infeasible, OutOfDomain };

struct Solution {
  Outcome outcome = Outcome::OutOfDomain;
  int cycles = 0;

  // The rest holds for an optimum only. Variables count from 0.
  Extended optimum = 0;
  std::vector<Extended> values;
  // The variables of the last basis, in the order of its rows; all others are 0.
  std::vector<int> basic_variables;
};

// The steepest column enters, and chance decides between rows that could leave, so that no circle
// of degenerate steps lasts.
Solution solve_by_simplex(const NumericProgram& program);

}  // namespace orvalto::linalg::programming
