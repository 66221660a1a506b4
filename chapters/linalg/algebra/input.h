// Typing, loading and correcting problems. Each dialog gives a whole problem or nothing, so that
// breaking one off never harms the problem in hand.
#pragma once

#include <optional>

#include "chapters/linalg/algebra/problem_text.h"

namespace orvalto::linalg::algebra {

// The problem menu, and the input or the file that the user chooses there.
std::optional<ProblemText> input_linear_algebra_problem();

// Offers every coefficient for editing; an empty one is asked anew.
std::optional<ProblemText> edit_quadric(ProblemText quadric);

// Changes, adds and deletes lines of the system or matrix that is on the screen. Nothing when no
// line was touched or none is left.
std::optional<ProblemText> correct_lines(ProblemText text);

// A matrix of up to so many rows, perhaps of none. Nothing when its first line was wrong.
std::optional<ProblemText> input_second_matrix(int rows);

// Takes back the line of a question that got no answer.
void erase_previous_line();

}  // namespace orvalto::linalg::algebra
