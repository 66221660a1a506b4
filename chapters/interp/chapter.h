#pragma once

namespace orvalto {

// Interpolation and spline fitting: asks for points, then runs the chapter's menu until it is quit.
void run_interpolation();

}  // namespace orvalto
