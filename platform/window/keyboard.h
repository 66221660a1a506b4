// From the desktop's keyboard events to the programs' raw keys.
#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/host.h"

namespace orvalto::window {

bool is_ctrl_break(const SDL_Keysym& key);

// Sends the keys that type no character: editing, cursor, function and control keys.
void send_special_key(Host& host, const SDL_Keysym& key);

// Sends what the desktop's layout made of the other keys.
void send_typed_text(Host& host, std::string_view utf8);

}  // namespace orvalto::window
