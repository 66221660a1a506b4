// The equations as the user gave them: what a problem file holds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/formula/formula.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::deq {

inline constexpr int MAX_ORDER = 5;
inline constexpr int MAX_LINEAR_EQUATIONS = 3;

// An equation of order n is held as the system of its first n components: Y is y, Z is y', ...
inline constexpr std::string_view COMPONENT_LETTERS = "YZUVW";
// The columns of a solution table.
inline constexpr std::string_view COLUMN_LETTERS = "XYZUVW";

inline constexpr std::string_view COEFFICIENT_LETTERS = "PQ";
inline constexpr std::string_view INHOMOGENEITY_LETTERS = "PQX";

// The values are the digits of the problem file. The first two are solved exactly.
enum class ProblemType : std::uint8_t {
  LinearSystem = 0,
  LinearEquation = 1,
  InitialValue = 2,
  BoundaryValue = 3,
  System = 4,
};

struct LinearEquationTexts {
  // Of y, y', y'', ... in a single equation; of y, z, u in an equation of a system.
  std::array<std::string, MAX_ORDER> coefficients;
  std::string inhomogeneity;
};

// The texts that the present type does not use stay, to be offered for editing later.
struct OdeProblem {
  ProblemType type = ProblemType::InitialValue;
  int order = 1;  // or the number of equations

  std::array<std::string, MAX_ORDER> right_side_texts;
  // The right side of a single equation with its derivatives written Y1 to Y4.
  std::string edit_text;
  std::array<LinearEquationTexts, MAX_LINEAR_EQUATIONS> linear;

  bool is_exact() const { return type <= ProblemType::LinearEquation; }
  bool is_system() const {
    return type == ProblemType::LinearSystem || type == ProblemType::System;
  }
  int equation_count() const { return is_system() ? order : 1; }
  // What the right sides of a numerical problem may use.
  std::string allowed_letters() const;
};

// Nothing, with the reason in FormulaErrorText, when the text does not compile.
std::optional<CompiledFormula> compiled_text(std::string_view letters, std::string_view text);

// The value for the present FormulaVariables, if there is one.
std::optional<Extended> formula_value(std::string_view compiled);

// Makes the problem's edit_text its highest derivative, and each lower component the derivative of
// the one before. False, with the reason in FormulaErrorText, when the text is wrong.
bool adopt_edit_text(OdeProblem& problem);

// A right side in capitals with Y1 to Y4 in place of Z, U, V, W.
std::string with_derivative_names(std::string_view right_side);

ParameterSet parameters_of(const OdeProblem& problem);

}  // namespace orvalto::deq
