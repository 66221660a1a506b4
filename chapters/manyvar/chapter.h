#pragma once

namespace orvalto {

// Regression, minimisation, systems of equations, functions of several variables and space curves.
void several_variables_chapter();

}  // namespace orvalto
