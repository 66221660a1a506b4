// The command language of `drive`.
#pragma once

#include <string>
#include <string_view>

#include "tools/drive/driver.h"

namespace orvalto::drive {

// Carries out one command line and appends what it prints to `output`.
Failure run_command(Driver& driver, std::string_view line, std::string& output);

}  // namespace orvalto::drive
