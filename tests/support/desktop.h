// A virtual X display with one of the programs in its real window.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame.h"
#include "tests/support/scratch_directory.h"

namespace orvalto {

// Whether the condition comes true within some seconds.
bool eventually(const std::function<bool()>& condition);

class Desktop {
 public:
  Desktop();
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Starts a program of bin/ and waits for its window.
  void start(const std::string& program);
  // Runs a desktop tool, such as "xdotool key Down"; WINDOW stands for the program's window.
  void run(const std::string& command_line) const;
  // Presses and releases a key, by its X name, without the time that starting a tool takes.
  void tap_key(const char* name) const;
  // What a click on the window's close button sends.
  void close_window() const;

  // The pixel that the window shows for one of the picture, and the whole picture read back.
  Rgb pixel(int x, int y) const;
  Frame frame() const;
  bool shows(std::string_view text) const;

  // The window's process first, then the programs that run in it.
  std::vector<int> processes() const;
  int wait_for_exit_code();
  std::string standard_error() const;
  bool has_temporary_files() const;

 private:
  struct Connection;
  std::vector<std::string> environment() const;

  ScratchDirectory root_;
  std::string display_name_;
  int server_ = -1;
  std::optional<int> program_;
  std::unique_ptr<Connection> x_;
};

}  // namespace orvalto
