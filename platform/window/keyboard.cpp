#include "platform/window/keyboard.h"

#include <optional>
#include <utility>

namespace orvalto::window {
namespace {

struct CursorKey {
  SDL_Keycode key;
  SDL_Keycode on_keypad;
  ScanCode code;
};
constexpr CursorKey CURSOR_KEYS[] = {
    {SDLK_HOME, SDLK_KP_7, ScanCode::Home},     {SDLK_UP, SDLK_KP_8, ScanCode::Up},
    {SDLK_PAGEUP, SDLK_KP_9, ScanCode::PageUp}, {SDLK_LEFT, SDLK_KP_4, ScanCode::Left},
    {SDLK_RIGHT, SDLK_KP_6, ScanCode::Right},   {SDLK_END, SDLK_KP_1, ScanCode::End},
    {SDLK_DOWN, SDLK_KP_2, ScanCode::Down},     {SDLK_PAGEDOWN, SDLK_KP_3, ScanCode::PageDown},
    {SDLK_INSERT, SDLK_KP_0, ScanCode::Insert}, {SDLK_DELETE, SDLK_KP_PERIOD, ScanCode::Delete},
};

std::optional<ScanCode> scan_code_of(const SDL_Keysym& key) {
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) {
    return static_cast<ScanCode>(static_cast<int>(ScanCode::F1) + (key.sym - SDLK_F1));
  }
  const bool keypad_moves = (key.mod & KMOD_NUM) == 0;
  for (const CursorKey& cursor : CURSOR_KEYS) {
    if (key.sym == cursor.key || (keypad_moves && key.sym == cursor.on_keypad)) return cursor.code;
  }
  return std::nullopt;
}

std::optional<char> control_character_of(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return '\r';
    case SDLK_ESCAPE: return RAW_ESCAPE;
    case SDLK_BACKSPACE: return '\b';
    case SDLK_TAB: return '\t';
    default: break;
  }
  if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    return static_cast<char>(key.sym - SDLK_a + 1);
  }
  return std::nullopt;
}

// Where ^ is a dead key, the desktop joins it with the next key: x^2 arrives as x². In a formula
// the two keys are meant, so they are taken apart again.
constexpr std::u32string_view WITH_CIRCUMFLEX = U"⁰¹²³⁴⁵⁶⁷⁸⁹⁺⁻⁽⁾âĉêĝĥîôŝûŵŷẑÂĈÊĜĤÎÔŜÛŴŶẐ";
constexpr std::string_view WITHOUT_CIRCUMFLEX = "0123456789+-()aceghiosuwyzACEGHIOSUWYZ";
static_assert(WITH_CIRCUMFLEX.size() == WITHOUT_CIRCUMFLEX.size());

}  // namespace

bool is_ctrl_break(const SDL_Keysym& key) {
  return (key.mod & KMOD_CTRL) != 0 && (key.sym == SDLK_PAUSE || key.sym == SDLK_CANCEL);
}

void Keyboard::key_down(const SDL_Keysym& key) {
  recover_swallowed_letter();
  // Alt-Tab, Alt-F4 and their like are the desktop's.
  if ((key.mod & (KMOD_LALT | KMOD_GUI)) != 0) return;
  const auto code = scan_code_of(key);
  const auto character = control_character_of(key);
  if (code) host_.send_key(*code);
  if (character) host_.send_key(*character);
  if (code || character) {
    after_dead_key_ = false;
  } else {
    watch_for_dead_key(key);
  }
}

void Keyboard::key_up() {
  recover_swallowed_letter();
}

void Keyboard::watch_for_dead_key(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
    const bool capital = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    const auto letter = static_cast<char>(key.sym);
    if (after_dead_key_) swallowed_letter_ = capital ? upper_case_letter(letter) : letter;
    after_dead_key_ = false;
  } else if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_SLASH) {
    after_dead_key_ = (key.mod & KMOD_CTRL) == 0;
  }
}

// There is no x with a circumflex, so the desktop drops both keys of 2^x. It does not say which
// dead key it was, but no other accent has a meaning here.
void Keyboard::recover_swallowed_letter() {
  if (swallowed_letter_ == 0) return;
  host_.send_key('^');
  host_.send_key(std::exchange(swallowed_letter_, 0));
}

void Keyboard::text_typed(std::string_view utf8) {
  after_dead_key_ = false;
  swallowed_letter_ = 0;
  while (!utf8.empty()) {
    const char32_t character = take_utf8_character(utf8);
    if (const auto at = WITH_CIRCUMFLEX.find(character); at != std::u32string_view::npos) {
      host_.send_key('^');
      host_.send_key(WITHOUT_CIRCUMFLEX[at]);
    } else if (const auto byte = to_code_page(character); byte && *byte >= ' ') {
      host_.send_key(*byte);
    }
  }
}

}  // namespace orvalto::window
