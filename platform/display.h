// The screen and the input queues that the programs share with their host. Only the platform layer
// and the hosts look inside.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/input.h"

namespace orvalto {

// A ring with one writer (the host) and one reader (the running program).
template <typename Item, std::uint32_t Capacity>
class SharedQueue {
 public:
  bool empty() const { return read_.load(std::memory_order_relaxed) == written_.load(); }
  std::uint32_t room() const { return Capacity - (written_ - read_); }

  // All of the items become visible at once, or none when they do not fit.
  bool push(std::initializer_list<Item> items) { return push_all(items); }
  bool push_all(std::span<const Item> items) {
    if (items.size() > room()) return false;
    std::uint32_t position = written_;
    for (const Item& item : items) items_[position++ % Capacity] = item;
    written_ = position;
    return true;
  }

  std::optional<Item> pop() {
    if (empty()) return std::nullopt;
    const Item item = items_[read_ % Capacity];
    ++read_;
    return item;
  }

 private:
  std::array<Item, Capacity> items_{};
  std::atomic<std::uint32_t> read_ = 0;
  std::atomic<std::uint32_t> written_ = 0;
};

using Timeout = std::optional<std::chrono::milliseconds>;

// A counter that another process can sleep on.
class SharedCounter {
 public:
  std::uint32_t value() const { return value_; }
  // Counts up and wakes the sleepers. Safe in a signal handler.
  void advance();
  // Sleeps while the value is `seen`; may return early.
  void wait_while(std::uint32_t seen, Timeout timeout) const;

 private:
  std::atomic<std::uint32_t> value_ = 0;
};

// Six-bit intensities.
struct ColourRegister {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};
inline constexpr int REGISTER_COUNT = 64;

struct TextCursor {
  int column = 1;
  int row = 1;
  CursorShape shape = CursorShape::Underline;
};

struct ButtonPress {
  Click click;
  std::chrono::steady_clock::time_point time;
};

struct Display {
  // Written by the programs.
  bool graphics_on = false;
  TextScreen cells{};
  TextCursor cursor;
  std::array<std::array<Colour, SCREEN_WIDTH>, SCREEN_HEIGHT> pixels{};
  std::array<ColourRegister, REGISTER_COUNT> registers{};
  Colour background = Colour::Black;
  bool cross_hair = false;
  std::atomic<std::uint32_t> bells = 0;
  std::atomic<bool> crashed = false;
  // While a program sleeps, the value of `input` that it has dealt with; else AWAKE.
  static constexpr std::int64_t AWAKE = -1;
  std::atomic<std::int64_t> asleep_after = AWAKE;
  // Advances whenever a program falls asleep or wakes.
  SharedCounter activity;

  // Written by the host.
  SharedQueue<char, 4096> keys;
  SharedQueue<ButtonPress, 16> presses;
  std::atomic<int> pointer_x = SCREEN_WIDTH / 2;
  std::atomic<int> pointer_y = SCREEN_HEIGHT / 2;
  // The sum of the pointer's moves, without the jumps that it makes on entering the window.
  std::atomic<int> travel_x = 0;
  std::atomic<int> travel_y = 0;
  std::atomic<std::uint8_t> buttons = 0;
  // Advances after every key and every mouse event.
  SharedCounter input;
  // Whether a person is watching, so that pauses take their time.
  bool real_time = false;
  std::array<char, 4096> private_directory{};
};

// The environment variable that names the file descriptor of an inherited Display.
inline constexpr const char* DISPLAY_VARIABLE = "ORVALTO_DISPLAY";

// Maps the inherited Display; false when there is none.
bool attach_display();

// The inherited Display, or one of this process's own when none was attached.
Display& display();

}  // namespace orvalto
