// Works a program as a user would, without a window. Texts are UTF-8.
#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/frame.h"
#include "platform/host.h"

namespace orvalto::drive {

// Why a command failed; nothing when it succeeded.
using Failure = std::optional<std::string>;

// Whether sending waits until the program has used each key.
enum class Wait : bool { No, Yes };

class Driver {
 public:
  static constexpr std::chrono::milliseconds PATIENCE{20'000};

  // A bare name means the program beside this executable, when there is one.
  Failure start(const std::string& program, const std::vector<std::string>& words);

  Failure type(std::string_view text, Wait wait);
  // The names are separated by blanks.
  Failure press_keys(std::string_view names, Wait wait);
  Failure choose(std::string_view caption);
  Failure move(int x, int y);
  Failure click(int x, int y, MouseButtons button);

  Failure expect(std::string_view text);
  // These look at a program that is still computing too, after giving it a moment to finish.
  std::string screen();
  Failure write_picture(const std::string& path);
  std::string status();

  // Waits until the program sleeps or has ended.
  Failure settle(std::chrono::milliseconds patience = PATIENCE);

  Host& host() { return host_; }

 private:
  using RawKey = std::variant<char, ScanCode>;

  Failure send_at_once(std::span<const RawKey> keys);
  Failure send(const std::vector<RawKey>& keys, Wait wait);
  Failure move_highlight_to(std::string_view caption);
  bool shows(std::string_view text);
  Frame frame() const;

  Host host_{Host::Pauses::Skipped};
};

}  // namespace orvalto::drive
