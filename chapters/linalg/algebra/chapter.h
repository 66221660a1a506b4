#pragma once

namespace orvalto {

// Linear systems, matrices and quadrics: asks for a problem, then runs the result menu until the
// user quits it.
void run_linear_algebra();

}  // namespace orvalto
