// Pseudo-random numbers. ORVALTO_SEED=n in the environment makes a whole run repeatable.
#pragma once

#include "platform/real6.h"

namespace orvalto {

// Stirs the clock into the generator. However often it is called, no sequence comes twice.
void seed_random_from_clock();

// A real in [0, 1).
Extended random_unit();

// An integer 0..n-1; 0 when n is not positive.
int random_below(int n);

}  // namespace orvalto
