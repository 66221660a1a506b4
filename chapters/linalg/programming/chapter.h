#pragma once

namespace orvalto {

// Linear programs of up to 15 variables and 10 constraints; a picture when there are two variables.
void run_linear_programming();

}  // namespace orvalto
