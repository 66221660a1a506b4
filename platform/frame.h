// What a host shows: the Display as a picture of 640 x 480 pixels, in text mode too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace orvalto {

// 0xRRGGBB
using Rgb = std::uint32_t;

// Row by row from the top.
using Frame = std::vector<Rgb>;

// Whether blinking text and the cursor are to be seen just now.
enum class BlinkPhase : bool { Off, On };

void render_frame(const Display& source, BlinkPhase phase, Frame& frame);

}  // namespace orvalto
