// What the program keeps from one menu item to the next.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "complex/arithmetic.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::zeta {

inline constexpr int MAX_COMPLEX_NUMBERS = 4;
// z5 holds the result of the last calculation.
inline constexpr int RESULT_NUMBER = MAX_COMPLEX_NUMBERS + 1;
inline constexpr int MAX_PROPOSITIONS = 5;

enum class Form : bool { Cartesian, Polar };

struct ComplexSlot {
  Form form = Form::Cartesian;
  // As typed: x and y, or r and Φ. A Φ in degrees ends with the degree sign.
  std::string first_text;
  std::string second_text;
  // Nothing while the texts have no value within the range.
  std::optional<Complex> value;
};

// The part of the state that a data file holds.
struct ComplexData {
  std::vector<ComplexSlot> numbers;
  std::string function;
  // The list ends at the first empty one.
  std::array<std::string, MAX_PROPOSITIONS> propositions;
};

struct ComplexState : ComplexData {
  ComplexSlot result;
  // The parameters that the user has given a value.
  ParameterSet given;
  int remembered_solver_item = 0;
};

}  // namespace orvalto::zeta
