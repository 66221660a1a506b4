// The general solution of a linear equation or system with constant coefficients.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "deq/exact/right_side.h"
#include "deq/exact/solution_number.h"
#include "deq/exact/summand.h"

namespace orvalto::deq {

// One function for each of y, z, u; a single equation has only y.
using ComponentFunctions = std::vector<SummandSum>;

struct ExactSolution {
  // The solutions of the homogeneous problem that C1, C2, ... stand before.
  std::vector<ComponentFunctions> basis;
  ComponentFunctions particular;
  // For each component the whole general solution, as it is shown.
  std::vector<std::string> texts;
  Digits digits = Digits::Usual;
};

enum class SolveFault : std::uint8_t {
  None,
  CoefficientWithoutValue,
  WrongRightSide,
  NumberDomainLeft,
  NotSolved,
};

struct SolveResult {
  std::optional<ExactSolution> solution = std::nullopt;
  SolveFault fault = SolveFault::None;
  // For a wrong right side: why it could not be read, if it could not, and its equation from 1.
  RightSideFault right_side_fault = RightSideFault::None;
  int equation = 1;
};

// The partial solution for these values of C1, C2, ...
ComponentFunctions insert_constants(const ExactSolution& solution,
                                    std::span<const Extended> constants);

// Whether the exponent of a right side is this root, as far as the digits of a text can tell.
bool resonates(ComplexNumber exponent, ComplexNumber root);

// Many digits when two different exponents are so close that their terms nearly cancel.
Digits digits_needed(const ExactSolution& solution);

// The number without a part that is mere rounding beside `size`.
ComplexNumber without_noise(ComplexNumber value, Extended size);

// The same for an unknown of a linear system whose values are of this size: it is kept when it
// matters in itself or, multiplied by its column of the matrix, in one of the equations.
ComplexNumber unknown_without_noise(ComplexNumber value, const RealMatrix& matrix, int column,
                                    Extended size);

}  // namespace orvalto::deq
