#pragma once

#include "chapters/linalg/algebra/evaluation.h"

namespace orvalto::linalg::algebra {

// The report on the screen, from the cursor on, with all its questions.
void show_linear_algebra_report(LinearAlgebraProblem& problem);

// The same without the questions, to the PrintFile that the caller has opened.
void list_report(const LinearAlgebraProblem& problem);

}  // namespace orvalto::linalg::algebra
