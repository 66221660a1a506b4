// Tidies compiled texts without changing their value.
#pragma once

#include <string>

namespace orvalto::symbolic {

// Rewrites a well-formed compiled text, which ends with ",", until no rule applies any more. The
// text may have any length, before and after. Comparisons stay as they are.
void simplify_expression(std::string& text);

}  // namespace orvalto::symbolic
