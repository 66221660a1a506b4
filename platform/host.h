// The owner of a Display: it runs a program on it and feeds it input. The window and `drive` are
// built on this. A process has at most one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/descriptor.h"
#include "platform/display.h"
#include "platform/spawn.h"

namespace orvalto {

class Host {
 public:
  enum class Pauses : bool { Skipped, RealTime };

  explicit Host(Pauses pauses);
  // Ends whatever still runs and removes the private directory.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // False when the program, or the memory and the directory that it needs, cannot be had.
  [[nodiscard]] bool start(const std::filesystem::path& program,
                           const std::vector<std::string>& words);
  // Why start failed, in words that follow the program's name: "it cannot be run".
  const std::string& failure() const { return failure_; }

  // The rest is for a started host only.
  const Display& screen() const { return *display_; }

  // False when the key queue is full.
  bool send_key(char key);
  bool send_key(ScanCode key);
  // Bytes as read_key gives them. The program sees all of them as soon as it sees the first.
  bool send_keys(std::string_view bytes);

  // A jump is a move that the hand did not make, as when the pointer enters the window.
  enum class Motion : bool { Jump, ByHand };
  void move_pointer(int x, int y, Motion motion);
  void press_button(MouseButtons button);
  void release_button(MouseButtons button);

  // The program has dealt with all input and sleeps.
  bool is_idle() const;
  // Nothing while the first program runs.
  std::optional<int> exit_code();
  bool any_program_crashed();
  // The signal that asked this process to end, or 0.
  static int ending_signal();

  // Advances when a program falls asleep, wakes or ends, and on an ending signal.
  SharedCounter& activity() { return display_->activity; }

 private:
  bool make_display();
  bool make_private_directory();
  void end_programs();

  Pauses pauses_;
  Descriptor memory_;
  Display* display_ = nullptr;
  std::filesystem::path private_directory_;
  std::optional<int> process_;
  std::optional<ChildEnd> end_;
  std::string failure_;
};

}  // namespace orvalto
