// The chooser's dialog, on the graphics screen.
#pragma once

#include <string>
#include <string_view>

#include "picker/buttons.h"

namespace orvalto::picker {

// Runs until OK or Cancel. The answer is the full path of the chosen or newly named file; it is
// empty after Cancel, without a name, and for a mode word other than "laden" and "speichern". The
// current directory is the same afterwards.
std::string run_chooser_dialog(const ButtonForm& form, std::string_view mode,
                               std::string_view mask);

}  // namespace orvalto::picker
