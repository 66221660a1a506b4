// Reads a solution the way a user who copies it would, apart from the formula engine.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/real6.h"

namespace orvalto::deq {

using Derivatives = std::array<Extended, 6>;

// The value and the derivatives at x of a text of numbers, π, √, x, C1 to C5, exp, sin and cos.
// Throws when the text is not well formed.
Derivatives derivatives_of_text(std::string_view text, Extended x,
                                std::span<const Extended> constants = {});

}  // namespace orvalto::deq
