// Problems and results as the listings write them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chapters/linalg/algebra/general_solution.h"
#include "chapters/linalg/algebra/problem_text.h"
#include "chapters/linalg/algebra/quadric.h"
#include "engine/numeric/polynomial.h"

namespace orvalto::linalg::algebra {

// format_number for a value that is known to be no rounding error: however small, it is not "0".
std::string significant_text(Extended value);
// The same with no more significant digits than a relative error of this size leaves; "??" where
// it leaves none.
std::string held_text(Extended value, Extended relative_error);

// "2-3*i".
std::string number_text(ComplexNumber value);

// "(1 1/2 -3)".
std::string vector_text(const RealVector& vector);
std::string vector_text(const ComplexVector& vector);

// A row of a system as "x1-(p+1)*x2 =3".
std::string equation_text(std::string_view row);

// "x1= 2 -x2" for every variable that is not free, in rising order.
std::vector<std::string> solution_lines(const GeneralSolution& solution);

// det(A - x*I), from the monic polynomial.
std::string build_characteristic_polynomial_text(const Polynomial& monic);

// "x^2+(p-1)*y^2-4 =0".
std::string quadric_equation_text(const ProblemText& quadric);
std::string normal_form_text(const NormalForm& form);

}  // namespace orvalto::linalg::algebra
