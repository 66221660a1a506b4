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
#include "engine/numeric/roots.h"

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

// The characteristic polynomial P at the exponent s of a right side: entry k is P^(k)(s)/k!, with
// the error that the rounding of the coefficients and of s may have put into it.
struct ShiftedCharacteristic {
  std::vector<ComplexNumber> values;
  std::vector<Extended> errors;
};

// `sizes` bounds what the coefficients of P are made of; the errors are relative ones.
struct Rounding {
  Extended coefficients = 0;
  Extended exponent = 0;
};
ShiftedCharacteristic shifted_characteristic(const Polynomial& p, const Polynomial& sizes,
                                             Rounding rounding, ComplexNumber exponent);

// How often the exponent is a root: the number of the first values that are 0 within their error.
// The roots that agree with the exponent to the decimals of a shown root must account for all of
// them. Nothing when the first value that is not 0 is too near its error to divide by: then no
// particular solution can be told with confidence.
std::optional<int> resonance_of(const ShiftedCharacteristic& at_exponent, ComplexNumber exponent,
                                std::span<const Root> roots, int degree);

// Whether the value is 0 within its error.
bool is_zero_within(ComplexNumber value, Extended error);

// Of the largest coefficient of a right side: what the shown numbers of a particular solution may
// miss it by.
Extended allowed_right_side_error(Digits digits);

// Many digits when two different exponents are so close that their terms nearly cancel.
Digits digits_needed(const ExactSolution& solution);

// The number without a part that is mere rounding beside `size`.
ComplexNumber without_noise(ComplexNumber value, Extended size);

// The same for an unknown of a linear system whose values are of this size: it is kept when it
// matters in itself or, multiplied by its column of the matrix, in one of the equations.
ComplexNumber unknown_without_noise(ComplexNumber value, const RealMatrix& matrix, int column,
                                    Extended size);

}  // namespace orvalto::deq
