#include "platform/input.h"

#include "platform/display.h"

namespace orvalto {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A press that nobody asked for within this time was not meant for whatever asks now: it must not
// dismiss the result of the long computation during which it was made.
constexpr milliseconds PRESS_LIFETIME{1000};

// The logical pointer of the text screen makes one step for this much travel, which is more than
// a resting hand trembles.
constexpr int PIXELS_PER_STEP = 16;
constexpr int UNITS_PER_STEP = 8;

struct LogicalAxis {
  int origin = 0;
  int travel_at_origin = 0;

  int position(int travel) const {
    return origin + (travel - travel_at_origin) / PIXELS_PER_STEP * UNITS_PER_STEP;
  }
};
LogicalAxis logical_x;
LogicalAxis logical_y;

// The input that the caller of wait_for_input has had the chance to look at.
std::optional<std::uint32_t> input_seen;

// Tells the host that the screen is complete, and sleeps until there is input beyond `seen`.
void sleep_after(std::uint32_t seen, Timeout timeout) {
  Display& shared = display();
  shared.asleep_after = seen;
  shared.activity.advance();
  shared.input.wait_while(seen, timeout);
  shared.asleep_after = Display::AWAKE;
  shared.activity.advance();
}

void wait_for_news(Timeout timeout) {
  const std::uint32_t input = display().input.value();
  if (!key_pressed() && input_seen == input) sleep_after(input, timeout);
  input_seen = display().input.value();
}

}  // namespace

bool key_pressed() {
  return !display().keys.empty();
}

char read_key() {
  for (;;) {
    if (const auto key = display().keys.pop()) return *key;
    discard_clicks();
    wait_for_input();
  }
}

std::optional<Click> take_click() {
  while (const auto press = display().presses.pop()) {
    // Another press may be waiting behind this one.
    input_seen.reset();
    if (!display().real_time || Clock::now() - press->time < PRESS_LIFETIME) return press->click;
  }
  return std::nullopt;
}

void discard_clicks() {
  while (take_click()) {
  }
}

MouseButtons mouse_buttons() {
  return static_cast<MouseButtons>(display().buttons.load());
}

void wait_for_button_release() {
  for (;;) {
    const std::uint32_t input = display().input.value();
    if (mouse_buttons() == MouseButtons::None) return;
    sleep_after(input, std::nullopt);
  }
}

int mouse_x() {
  const Display& shared = display();
  return shared.graphics_on ? shared.pointer_x.load() : logical_x.position(shared.travel_x);
}

int mouse_y() {
  const Display& shared = display();
  return shared.graphics_on ? shared.pointer_y.load() : logical_y.position(shared.travel_y);
}

void set_mouse_position(int x, int y) {
  logical_x = {x, display().travel_x};
  logical_y = {y, display().travel_y};
}

void show_mouse() {
  display().cross_hair = true;
}

void hide_mouse() {
  display().cross_hair = false;
}

void wait_for_input() {
  wait_for_news(std::nullopt);
}

void wait_for_input(int hundredths) {
  wait_for_news(display().real_time ? Timeout(milliseconds(10) * hundredths) : std::nullopt);
}

void delay_hundredths(int hundredths) {
  if (!display().real_time) return;
  const auto end = Clock::now() + milliseconds(10) * hundredths;
  for (;;) {
    const std::uint32_t input = display().input.value();
    const auto left = std::chrono::ceil<milliseconds>(end - Clock::now());
    if (key_pressed() || left.count() <= 0) return;
    sleep_after(input, left);
  }
}

}  // namespace orvalto
