// Random formulas in x, p and t whose values are worked out beside their texts.
#pragma once

#include <random>
#include <string>

#include "platform/real6.h"

namespace orvalto {

struct RandomFormula {
  std::string text;
  // A NaN where the formula is undefined, or so near a guard or a jump that rounding would decide.
  Extended value = 0;
  // 0 for a sum or a signed text, 1 for a product, 2 for a power or a function, 3 for the rest.
  int binding = 3;
};

// Takes the variables from FormulaVariables.
RandomFormula random_formula(std::mt19937& random, int depth);

// The text as the editors leave it for the compiler.
std::string with_pi_sign(std::string text);

}  // namespace orvalto
