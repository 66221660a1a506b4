// The window host: `orvalto-window PROGRAM [WORD...]`. A program that is started without a screen
// turns into this, and is run again as its child.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/host.h"
#include "platform/text.h"
#include "platform/window/keyboard.h"
#include "platform/window/view.h"

namespace orvalto::window {
namespace {

constexpr int CTRL_BREAK_EXIT_CODE = 255;

constexpr Uint64 BLINK_MS = 400;
// A program that is drawing is shown when it is done, and this often if it takes longer.
constexpr Uint64 BUSY_FRAME_MS = 40;

// Returns the exit code, so that a caller can report and leave in one statement.
int fail(const char* what, const char* detail) {
  std::fprintf(stderr, "Orvalto: %s (%s).\n", what, detail);
  return EXIT_FAILURE;
}

// A variable that is set but empty counts as not set.
bool is_set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

bool start_video() {
  // Otherwise SDL would turn SIGINT and SIGTERM into SDL_QUIT, and the run would end with success
  // instead of the signal's exit code.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // By default SDL asks X11 window managers to switch compositing off for its windows, which suits
  // full-screen games.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Left to itself, SDL falls back to a driver that shows nothing.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, is_set("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  // X11 takes plain pixels, which spares loading a 3D driver.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    // Only after SDL_Init is the driver known, and the hint still comes before the first window
    // surface is asked for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  return true;
}

// Turns the programs' activity into events, so that the event loop has one thing to sleep on.
class ActivityRelay {
 public:
  explicit ActivityRelay(SharedCounter& activity)
      : activity_(activity), thread_([this] { relay(); }) {}
  // The flag is set before the counter advances, so the thread that this wakes finds it set and
  // ends; only then can join return.
  ~ActivityRelay() {
    stopping_ = true;
    activity_.advance();
    thread_.join();
  }
  ActivityRelay(const ActivityRelay&) = delete;
  ActivityRelay& operator=(const ActivityRelay&) = delete;

 private:
  void relay() {
    for (;;) {
      // The counter is read before the flag and before the push. Whatever advances it later makes
      // it differ from `seen`, so the wait below does not sleep through a change or through the
      // destructor's call.
      const std::uint32_t seen = activity_.value();
      if (stopping_) return;
      // The event carries no data and `handle` ignores it; its arrival alone ends the wait in
      // `run`, which then looks at the host.
      SDL_Event event{.type = SDL_USEREVENT};
      SDL_PushEvent(&event);
      activity_.wait_while(seen, std::nullopt);
    }
  }

  SharedCounter& activity_;
  std::atomic<bool> stopping_ = false;
  // Declared last, because the thread starts during construction and uses both members above.
  std::thread thread_;
};

// Holds references only: the host and the view must outlive it.
class EventLoop {
 public:
  EventLoop(Host& host, View& view) : host_(host), view_(view) {}

  // Returns the exit code of the whole run.
  int run() {
    // Lives as long as the loop; each return below stops and joins its thread.
    const ActivityRelay relay(host_.activity());
    for (;;) {
      SDL_Event event;
      // A timeout gives 0 and leaves `event` unfilled, so it is not handled. Otherwise the whole
      // queue is emptied before one refresh, and a burst of mouse motion costs a single frame.
      if (SDL_WaitEventTimeout(&event, milliseconds_to_next_frame()) != 0) {
        do {
          handle(event);
        } while (SDL_PollEvent(&event) != 0);
      }
      // The order decides when several ends coincide: the user's closing comes first, then a
      // signal (SIGTERM, 15, gives 143), then the program's own exit code.
      if (closed_with_) return *closed_with_;
      if (Host::ending_signal() != 0) return SIGNAL_EXIT_BASE + Host::ending_signal();
      if (const auto exit_code = host_.exit_code()) return *exit_code;
      refresh();
    }
  }

 private:
  int milliseconds_to_next_frame() const {
    if (busy_since_) return BUSY_FRAME_MS;
    // The time left until the cursor changes: 1000 ms after blink_start_ it is 400 - 200 = 200.
    // The result is at least 1, so an idle loop does not spin.
    return static_cast<int>(BLINK_MS - (SDL_GetTicks64() - blink_start_) % BLINK_MS);
  }

  // An idle program is shown at once. A busy one that began at 1000 ms is skipped at 1020 and
  // shown, perhaps half drawn, from 1040 on.
  void refresh() {
    const Uint64 now = SDL_GetTicks64();
    const bool idle = host_.is_idle();
    if (!idle && !busy_since_) busy_since_ = now;
    if (!idle && now - busy_since_.value_or(now) < BUSY_FRAME_MS) return;
    // While the program stays busy the next interval counts from this frame; idleness clears it,
    // so the next drawing gets a full interval of its own.
    busy_since_ = idle ? std::nullopt : std::optional(now);

    const Display& screen = host_.screen();
    // Even intervals are lit: 900 ms after the start is interval 2, so the cursor shows.
    const bool lit = (now - blink_start_) / BLINK_MS % 2 == 0;
    render_frame(screen, lit ? BlinkPhase::On : BlinkPhase::Off, frame_);
    view_.show(frame_);
    view_.show_cross_hair(screen.cross_hair);
    // Any change of the count rings once, however many bells have come since the last frame.
    const std::uint32_t bells = screen.bells;
    if (std::exchange(bells_, bells) != bells) view_.ring_bell();
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT: closed_with_ = EXIT_SUCCESS; break;
      case SDL_WINDOWEVENT: handle_window(event.window.event); break;
      case SDL_KEYDOWN: handle_key(event.key.keysym); break;
      case SDL_KEYUP: keyboard_.key_up(); break;
      case SDL_TEXTINPUT: keyboard_.text_typed(event.text.text); break;
      case SDL_MOUSEMOTION: move_pointer(event.motion.x, event.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: handle_button(event.button); break;
      default: break;
    }
  }

  void handle_window(Uint8 what) {
    const bool resized = what == SDL_WINDOWEVENT_SIZE_CHANGED;
    if (resized || what == SDL_WINDOWEVENT_EXPOSED) view_.invalidate();
    // After these events the pointer may turn up anywhere, so the next motion is reported as a
    // jump. `move_pointer` uses that up and goes back to ByHand.
    if (resized || what == SDL_WINDOWEVENT_MOVED || what == SDL_WINDOWEVENT_ENTER) {
      next_motion_ = Host::Motion::Jump;
    }
  }

  void handle_key(const SDL_Keysym& key) {
    if (is_ctrl_break(key)) closed_with_ = CTRL_BREAK_EXIT_CODE;
    // The cursor stays visible while somebody types.
    blink_start_ = SDL_GetTicks64();
    keyboard_.key_down(key);
  }

  void move_pointer(int x, int y) {
    const SDL_Point pixel = view_.pixel_at(x, y);
    host_.move_pointer(pixel.x, pixel.y, std::exchange(next_motion_, Host::Motion::ByHand));
  }

  void handle_button(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) return;
    const auto button = event.button == SDL_BUTTON_LEFT ? MouseButtons::Left : MouseButtons::Right;
    // The pointer goes first, so that the button acts at the place of the click even if no motion
    // event led there.
    move_pointer(event.x, event.y);
    if (event.state == SDL_PRESSED) {
      host_.press_button(button);
    } else {
      host_.release_button(button);
    }
  }

  Host& host_;
  View& view_;
  Keyboard keyboard_{host_};
  Frame frame_;
  Uint64 blink_start_ = 0;
  std::optional<Uint64> busy_since_;
  std::uint32_t bells_ = 0;
  Host::Motion next_motion_ = Host::Motion::Jump;
  std::optional<int> closed_with_;
};

// The window comes before the host, so no program is started when there is nowhere to show it.
int show_program(const char* program, const std::vector<std::string>& words) {
  View view;
  if (!view.is_open()) return fail("the window cannot be opened", SDL_GetError());
  Host host(Host::Pauses::RealTime);
  if (!host.start(program, words)) {
    return fail(concat(program, " cannot be started").c_str(), host.failure().c_str());
  }
  SDL_StartTextInput();
  return EventLoop(host, view).run();
}

}  // namespace
}  // namespace orvalto::window

int main(int argc, char** argv) {
  using namespace orvalto::window;
  if (argc < 2) return fail("this is only the window", "start orvaltoe");
  if (!start_video()) return fail("there is no display to open a window on", SDL_GetError());
  // The view is destroyed when show_program returns, so its window and cursor are released before
  // SDL_Quit.
  const int exit_code = show_program(argv[1], {argv + 2, argv + argc});
  SDL_Quit();
  return exit_code;
}
