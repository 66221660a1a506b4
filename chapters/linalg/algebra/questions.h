// The questions within a report on the screen, whose PrintFile is open.
#pragma once

#include <string_view>

#include "chapters/linalg/algebra/evaluation.h"

namespace orvalto::linalg::algebra {

// Lets the user choose the free variables of the solution, which stay chosen. False when the dialog
// was left with an empty answer.
bool offer_other_parameters(MatrixResults& results);

void offer_vector_images(const RealMatrix& matrix);

// Lengths and angles of pairs of rows; two rows are shown without a question.
void offer_vector_values(const ProblemText& text, const RealMatrix& matrix);

// Products and powers, until the user quits their menu.
void offer_matrix_operations(const ProblemText& text, const RealMatrix& matrix);

}  // namespace orvalto::linalg::algebra
