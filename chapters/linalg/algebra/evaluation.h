// From the typed formulas to everything that the report tells.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "chapters/linalg/algebra/general_solution.h"
#include "chapters/linalg/algebra/problem_text.h"
#include "chapters/linalg/algebra/quadric.h"
#include "engine/numeric/eigen.h"

namespace orvalto::linalg::algebra {

enum class Failure : std::uint8_t { NumberDomain, TooLarge, NoQuadric };

// Of a system or a matrix.
struct MatrixResults {
  LinearSystem system;
  SolvedSystem solved;
  // Of a real square matrix only. It has no eigenspaces when they could not be found.
  std::optional<EigenData> eigen;
  // How far the determinant of a real square matrix may be off, as a share of it: 0 where the
  // entries are held exactly, else by the rounding of p and q and by the arithmetic.
  Extended determinant_error = 0;

  int rows() const { return system.coefficients.rows(); }
  int columns() const { return system.coefficients.columns(); }
  int kernel_dimension() const { return columns() - solved.rank; }
  RealMatrix real_matrix() const;
};

using Results = std::variant<Failure, MatrixResults, PrincipalAxes>;

// The results always belong to the text: the two are only ever replaced together.
struct LinearAlgebraProblem {
  ProblemText text;
  Results results;
};

// For the present p and q.
Results evaluate_linear_algebra_problem(const ProblemText& text);

// The numbers of a system or matrix, whose right sides are 0; nothing when an entry has no value.
std::optional<LinearSystem> evaluate_entries(const ProblemText& text);

RealMatrix real_parts(const ComplexMatrix& matrix);

// Whether none of them is too large to be shown.
bool in_number_domain(std::span<const Extended> values);

}  // namespace orvalto::linalg::algebra
