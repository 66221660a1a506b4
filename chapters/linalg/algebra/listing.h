// The parts of the listings. They write to PrintFile, which the caller has opened, and ask nothing.
#pragma once

#include <string_view>

#include "chapters/linalg/algebra/evaluation.h"

namespace orvalto::linalg::algebra {

// A label in red, a value, and the line end. On the screen a value that is too long for the line
// is broken between its numbers.
void list_line(std::string_view label, std::string_view value = {});

void list_matrix(const RealMatrix& matrix);
// The rows of a matrix as they were typed.
void list_typed_rows(const ProblemText& matrix);

// The system or matrix with the values of p and q, on a new page.
void show_linear_algebra_problem(const ProblemText& text);

// The rank, and the solutions of a system or the kernel of a matrix.
void list_rank_and_solution(const ProblemText& text, const MatrixResults& results);
void list_solution(const GeneralSolution& solution);

// Determinant, eigen data and inverse of a real square matrix; nothing for any other.
void list_properties(const ProblemText& text, const MatrixResults& results);

// Lengths, angle and products of two rows, which count from 1.
void list_vector_values(const RealMatrix& matrix, int first, int second);

void list_quadric_equation(const ProblemText& quadric);
void list_principal_axes(const PrincipalAxes& axes);

}  // namespace orvalto::linalg::algebra
