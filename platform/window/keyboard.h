// From the desktop's keyboard events to the programs' raw keys.
#pragma once

#include <SDL.h>

#include <string_view>

#include "platform/host.h"

namespace orvalto::window {

bool is_ctrl_break(const SDL_Keysym& key);

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}

  // Sends the keys that type no character: editing, cursor, function and control keys.
  void key_down(const SDL_Keysym& key);
  void key_up();
  // Sends what the desktop's layout made of the other keys.
  void text_typed(std::string_view utf8);

 private:
  void watch_for_dead_key(const SDL_Keysym& key);
  void recover_swallowed_letter();

  Host& host_;
  // The last key should have typed something and has not, so it is a dead key.
  bool after_dead_key_ = false;
  // The letter that followed it and has not typed anything either.
  char swallowed_letter_ = 0;
};

}  // namespace orvalto::window
