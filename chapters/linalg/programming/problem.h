// A linear program as the user typed it: rows of expressions in p and q.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chapters/linalg/programming/simplex.h"
#include "kit/dialogs/parameters.h"

namespace orvalto::linalg::programming {

inline constexpr int MAX_VARIABLES = 15;
inline constexpr int MAX_CONSTRAINTS = 10;

// In the order of Relation.
inline constexpr std::array<std::string_view, 3> RELATION_SIGNS = {"<=", ">=", "="};

struct ConstraintLine {
  std::string coefficients;  // a row
  Relation relation = Relation::AtMost;
  std::string right_side;

  // The coefficients and the right side as one row.
  std::string row() const;
};

// A coefficient that a row lacks is 0.
struct LinearProgram {
  std::string objective;  // a row
  bool maximise = true;
  std::vector<ConstraintLine> constraints;
  std::bitset<MAX_VARIABLES> may_be_negative;
  Solution solution;

  int constraint_count() const { return static_cast<int>(constraints.size()); }
  // The number of coefficients in the longest row.
  int variable_count() const;
};

// Writes out the zeros that the rows lack, as far as the length of a text allows.
void pad_program_lines(LinearProgram& program);

ParameterSet detect_program_parameters(const LinearProgram& program);

// The numbers for the present p and q; nothing when an entry has no value.
std::optional<NumericProgram> evaluate_linear_program(const LinearProgram& program);

// Brings `solution` up to date with the rows and the present p and q.
void solve_linear_program(LinearProgram& program);

struct ProgramDisplay {
  std::string objective;                 // "OF=x1-2*x2 ==> Max"
  std::vector<std::string> constraints;  // "(p-1)*x1+x2 <= 4"
  std::string sign_conditions;           // "x1, x2 >=0"; empty when all variables are free
};
ProgramDisplay build_program_display(const LinearProgram& program);

}  // namespace orvalto::linalg::programming
