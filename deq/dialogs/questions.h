// Questions that the numerical and the exact side share.
#pragma once

#include <string>
#include <string_view>

#include "kit/dialogs/parameters.h"

namespace orvalto::deq {

// Offers the text for editing and adds its parameters to `used`. False when the user breaks off.
bool ask_value_text(std::string_view prompt, std::string& text, ParameterSet& used);

void ask_parameter_values(ParameterSet wanted);

// Shows p and q and asks for new values. False when none is in use or ESC has kept the old ones.
bool ask_new_parameter_values();

// Waits for one of these capitals, in either case, and echoes it. Returns it as a capital.
char ask_letter(std::string_view letters);

}  // namespace orvalto::deq
