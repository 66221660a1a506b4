// The chapter's listings.
#pragma once

#include <string>

#include "chapters/onevar/real/state.h"
#include "kit/dialogs/print_file.h"

namespace orvalto::real {

// The lines " y= ...", " x= ..." and " y1= ...", as far as the function has them.
std::string function_lines(const RealFunctionState& state);

// Those lines between two empty ones, to PrintFile.
void print_function_header(const RealFunctionState& state);

// On the screen: up to the fourth, and after a key up to the twelfth.
void show_derivatives(const RealFunctionState& state);

// The function and the result tables; in print also the derivatives. On the screen it shows nothing
// while there are no results.
void show_results(const RealFunctionState& state, Listing listing);

}  // namespace orvalto::real
