// The panel that shows the chosen name and takes a new one, and the message line below it.
#pragma once

#include <string>
#include <string_view>

#include "picker/buttons.h"

namespace orvalto::picker {

// Blanks the message line and puts the console's cursor at its start.
void clear_message_line();
// At most 20 characters, in place of what the line held.
void show_error_message(std::string_view message);

void show_chosen_name(const ButtonRecord& panel, const std::string& name);

// The rules for a typed name: no blank or reserved sign, and every point with one to eight
// characters before it and at most three after it. The empty name is valid.
bool is_valid_file_name(std::string_view name);

// Asks until the name is valid, starting from the stem of the chosen one. Empty when the user
// gives none or presses the right button.
std::string ask_new_file_name(const ButtonRecord& panel, std::string_view chosen);

}  // namespace orvalto::picker
