/*
 * Turns commands into keys, pointer moves and clicks for a hosted program and judges the outcome
 * from its screen. After input, settle() waits until the program is idle or has ended, so that the
 * next step meets a finished screen. Text screens are searched directly, graphics by rendering a
 * frame and looking for the text in it. Failures come back as a reason, and an empty one means
 * success.
 */
#include "tools/drive/driver.h"

#include <png.h>

#include <map>
#include <set>
#include <sstream>

#include "tools/drive/picture_reader.h"
#include "tools/drive/screen_reader.h"

namespace orvalto::drive {
namespace {

using Clock = std::chrono::steady_clock;

// The limit for operations that only look: they show a long computation as it stands instead of
// waiting for its end. A_GLANCE is the interval at which expect() looks again.
constexpr std::chrono::milliseconds A_MOMENT{2000};
constexpr std::chrono::milliseconds A_GLANCE{250};

constexpr std::nullopt_t SUCCESS = std::nullopt;
constexpr const char* ENDED = "the program has ended";

const std::map<std::string, std::variant<char, ScanCode>> KEY_NAMES = {
    {"Enter", '\r'},
    {"Esc", RAW_ESCAPE},
    {"Tab", '\t'},
    {"Space", ' '},
    {"Backspace", '\b'},
    {"Del", ScanCode::Delete},
    {"Ins", ScanCode::Insert},
    {"Up", ScanCode::Up},
    {"Down", ScanCode::Down},
    {"Left", ScanCode::Left},
    {"Right", ScanCode::Right},
    {"Home", ScanCode::Home},
    {"End", ScanCode::End},
    {"PgUp", ScanCode::PageUp},
    {"PgDn", ScanCode::PageDown},
    {"F1", ScanCode::F1},
    {"F2", ScanCode::F2},
    {"F3", ScanCode::F3},
    {"F4", ScanCode::F4},
    {"F5", ScanCode::F5},
    {"F6", ScanCode::F6},
    {"F7", ScanCode::F7},
    {"F8", ScanCode::F8},
    {"F9", ScanCode::F9},
    {"F10", ScanCode::F10},
};

std::string naming(std::string_view reason, std::string_view text) {
  return concat(reason, " \"", text, '"');
}

}  // namespace

Failure Driver::start(const std::string& program, const std::vector<std::string>& words) {
  // A bare name prefers an executable beside our own; a name with a slash, or one not found there,
  // is passed on as given.
  const std::filesystem::path beside_us = executable_directory() / program;
  const bool is_ours = !contains(program, '/') && is_executable(beside_us);
  if (!host_.start(is_ours ? beside_us : std::filesystem::path(program), words)) {
    return concat(naming("cannot start", program), ": ", host_.failure());
  }
  return settle();
}

Failure Driver::settle(std::chrono::milliseconds patience) {
  const auto deadline = Clock::now() + patience;
  for (;;) {
    // Read before the state is checked: a change that comes after the checks makes the counter
    // differ from `seen`, so the wait does not sleep through it.
    const std::uint32_t seen = host_.activity().value();
    // A program that has ended counts as settled too, so operations that need a living one check
    // exit_code() themselves.
    if (host_.exit_code() || host_.is_idle()) return SUCCESS;
    if (Host::ending_signal() != 0) return "interrupted";
    // Rounded up, so that 0.4 ms left waits 1 ms more instead of counting as 0 and giving up
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return "busy";
    host_.activity().wait_while(seen, left);
  }
}

// They arrive together, so a computation that one key starts cannot end before the next is there.
Failure Driver::send_at_once(std::span<const RawKey> keys) {
  if (host_.exit_code()) return ENDED;
  std::string bytes;
  for (const RawKey key : keys) {
    // Enter is sent as its one character, while Up is sent as the prefix followed by its scan
    // code.
    if (std::holds_alternative<ScanCode>(key)) bytes += EXTENDED_KEY;
    bytes += std::visit([](auto raw) { return static_cast<char>(raw); }, key);
  }
  if (!host_.send_keys(bytes)) return "too many keys";
  return SUCCESS;
}

Failure Driver::send(const std::vector<RawKey>& keys, Wait wait) {
  if (wait == Wait::No) return send_at_once(keys);
  // Key by key, each one handled before the next is sent, and the first failure drops the rest. If
  // a key ends the program, settle() still succeeds, and only a further key reports the end.
  for (const RawKey& key : keys) {
    if (Failure failure = send_at_once({&key, 1})) return failure;
    if (Failure failure = settle()) return failure;
  }
  return SUCCESS;
}

Failure Driver::type(std::string_view text, Wait wait) {
  std::vector<RawKey> keys;
  // All characters are converted before any is sent, so a text with one that has no key types
  // nothing at all.
  for (std::string_view rest = text; !rest.empty();) {
    const auto byte = to_code_page(take_utf8_character(rest));
    if (!byte) return naming("no key for a character of", text);
    keys.emplace_back(*byte);
  }
  return send(keys, wait);
}

Failure Driver::press_keys(std::string_view names, Wait wait) {
  std::vector<RawKey> keys;
  std::istringstream words{std::string(names)};
  for (std::string name; words >> name;) {
    if (!KEY_NAMES.contains(name)) return naming("unknown key", name);
    keys.push_back(KEY_NAMES.at(name));
  }
  // Unlike an empty text in type(), an empty list of names is a failure.
  return keys.empty() ? "no key named" : send(keys, wait);
}

// Down leads through all items of a menu in columns, and Right through those of a menu in lines.
Failure Driver::move_highlight_to(std::string_view caption) {
  const Display& screen = host_.screen();
  // Spares walking through the menu when the caption is nowhere on the screen.
  if (!text_screen_shows(screen, caption)) return naming("no item", to_utf8(caption));
  for (const ScanCode key : {ScanCode::Down, ScanCode::Right}) {
    std::set<std::pair<int, int>> visited;
    // A cursor position seen before means that the highlight has come round or no longer moves. In
    // a menu of three that wraps, starting on the second item, Down visits 2, 3 and 1 and stops on
    // meeting 2 again. Right then starts from there with an empty set.
    while (visited.emplace(screen.cursor.column, screen.cursor.row).second) {
      const auto highlighted = highlighted_caption(screen);
      if (!highlighted) return "no menu is open";
      if (*highlighted == caption) return SUCCESS;
      if (Failure failure = send({key}, Wait::Yes)) return failure;
    }
  }
  return naming("no item", to_utf8(caption));
}

Failure Driver::choose(std::string_view caption) {
  // Keys sent without waiting may still be at work, and the menu must be up before it is read.
  if (Failure failure = settle()) return failure;
  if (host_.exit_code()) return ENDED;
  const std::string wanted = from_utf8(trimmed(caption));
  if (host_.screen().graphics_on) {
    // Graphics have no highlight to read, so the text is located in the picture and clicked.
    const auto place = find_text(frame(), wanted);
    return place ? click(place->x, place->y, MouseButtons::Left) : naming("not visible:", caption);
  }
  if (Failure failure = move_highlight_to(wanted)) return failure;
  return send({'\r'}, Wait::Yes);
}

Failure Driver::move(int x, int y) {
  if (host_.exit_code()) return ENDED;
  host_.move_pointer(x, y, Host::Motion::ByHand);
  return settle();
}

Failure Driver::click(int x, int y, MouseButtons button) {
  if (host_.exit_code()) return ENDED;
  // The way to the place of a click is no gesture: in a menu the click takes the highlighted item.
  host_.move_pointer(x, y, Host::Motion::Jump);
  host_.press_button(button);
  // The program handles the press before the release comes. The release follows even if this
  // fails, or the button would stay down for later commands; the first failure is the one
  // reported.
  const Failure failure = settle();
  host_.release_button(button);
  return failure ? failure : settle();
}

// Takes text in the code page, not UTF-8; expect() converts before it calls this.
bool Driver::shows(std::string_view text) {
  if (!host_.screen().graphics_on) return text_screen_shows(host_.screen(), text);
  return find_text(frame(), trimmed(text)).has_value();
}

Failure Driver::expect(std::string_view text) {
  // A character that no screen can show must not be taken for the "?" that stands in for it.
  if (to_utf8(from_utf8(text)) != text) return naming("not visible:", text);
  // What a long computation shows while it runs can be expected too.
  const auto deadline = Clock::now() + PATIENCE;
  for (;;) {
    // Taken before looking: if the program was already idle and the text is missing, waiting
    // longer would not help. While it is busy, the screen is looked at again about every 250 ms
    // until PATIENCE runs out.
    Failure still_busy = settle(A_GLANCE);
    if (shows(from_utf8(text))) return SUCCESS;
    if (!still_busy) return naming("not visible:", text);
    if (Clock::now() > deadline || Host::ending_signal() != 0) return still_busy;
  }
}

std::string Driver::screen() {
  // The result is ignored on purpose: a busy program still has a screen to show.
  settle(A_MOMENT);
  return screen_text(host_.screen());
}

Frame Driver::frame() const {
  Frame result;
  // A fixed blink phase makes the picture independent of the moment it is taken.
  render_frame(host_.screen(), BlinkPhase::On, result);
  return result;
}

Failure Driver::write_picture(const std::string& path) {
  settle(A_MOMENT);
  std::vector<std::uint8_t> bytes;
  for (const Rgb pixel : frame()) {
    // Red, green, blue, as PNG_FORMAT_RGB expects: 0x123456 becomes 0x12, 0x34, 0x56.
    for (const int shift : {16, 8, 0}) bytes.push_back(pixel >> shift & 0xff);
  }
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = SCREEN_WIDTH,
                  .height = SCREEN_HEIGHT,
                  .format = PNG_FORMAT_RGB};
  // A row stride of 0 tells libpng that the rows follow each other without gaps; a result of 0
  // means failure.
  if (png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr) == 0) {
    return naming("cannot write", path);
  }
  return SUCCESS;
}

std::string Driver::status() {
  // Gives a program that is just ending the time to do so before it is called running.
  settle(A_MOMENT);
  const auto exit_code = host_.exit_code();
  return exit_code ? concat("exited ", *exit_code) : "running";
}

}  // namespace orvalto::drive
