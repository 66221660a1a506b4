// Compiled texts as the user reads and types them.
#pragma once

#include <string>

namespace orvalto::symbolic {

// Turns a simplified compiled text into one that compiles to the same values: function names,
// lower-case letters, powers in place of exp and ln, and no final ",".
void to_display_form(std::string& text);

}  // namespace orvalto::symbolic
