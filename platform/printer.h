// The printer "PRN": the system's default printer, reached through `lp`.
#pragma once

#include <string_view>

namespace orvalto {

// False when there is no `lp` or no default printer.
bool printer_ready();

// Sends a UTF-8 text as one job; false when it was not accepted.
[[nodiscard]] bool print_job(std::string_view utf8);

}  // namespace orvalto
