// The results as formulas. They have no limit of length. Their numbers are rounded as usual, unless
// that would turn them into another function, as it does where fractions nearly cancel or where all
// of them are tiny: then they get more decimals.
#pragma once

#include <string>
#include <vector>

#include "chapters/onevar/rational/function.h"

namespace orvalto::rational {

std::string expanded_text(const Polynomial& p);

// quotient+remainder/divisor; empty for a proper fraction.
std::string division_text(const Division& division);

struct DecompositionText {
  std::string text;
  bool omits_zeros = false;  // some coefficient is 0 as far as it is shown
};
DecompositionText partial_fraction_text(const RationalFunction& function);

// Without the constant.
std::string antiderivative_text(const RationalFunction& function);

// Each root as often as it counts, and the product of the real factors.
struct FactorTexts {
  std::vector<std::string> real_roots;
  std::vector<std::string> complex_roots;
  std::string product;
};
FactorTexts factor_texts(const Product& polynomial, const Factors& factors);

}  // namespace orvalto::rational
