// The chapter on rational functions.
#pragma once

namespace orvalto {

// Runs its menu until the user quits.
void run_rational_functions();

}  // namespace orvalto
