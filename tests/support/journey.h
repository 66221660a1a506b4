// Runs a real program through `drive` in a scratch directory.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace orvalto {

// The program starts with the first command, in directory(), which is also what files are relative
// to. Its home directory is the folder "../home", and it has no printer unless attach_printer
// gave it one. When the journey ends, a crash of any program fails the test.
class Journey {
 public:
  // "orvaltoe", or a program and the words of its command line: "chooser laden *.fkt".
  explicit Journey(std::string_view command_line = "orvaltoe");
  ~Journey();
  Journey(const Journey&) = delete;
  Journey& operator=(const Journey&) = delete;

  // Runs drive commands, one a line; indentation and empty lines do not count. The first one that
  // fails fails the test, and everything after it is skipped. Returns what the commands printed.
  std::string run(std::string_view commands);

  // Passes the title screen and chooses an item of the main menu.
  void enter(std::string_view main_menu_item);
  // Types the text and Enter, for each of the texts.
  void answer(const std::vector<std::string>& texts);
  // In the file chooser: gives a new name, or picks a listed file, and confirms.
  void save_as(std::string_view name);
  void pick_file(std::string_view name);

  // The 25 text rows in UTF-8, or "graphics".
  std::string screen();
  // Whether `expect` would find the text; never fails the test.
  bool shows(std::string_view text);

  const std::filesystem::path& directory() const { return directory_; }
  void write_file(const std::string& name, std::string_view bytes) const;
  std::string read_file(const std::string& name) const;
  bool has_file(const std::string& name) const;

  // Installs a stand-in for `lp`; printed() is all that it has received.
  void attach_printer() const;
  std::string printed() const;

 private:
  struct Reply {
    bool ok;
    std::string text;
  };
  void start();
  Reply send(std::string_view command);

  std::string command_line_;
  ScratchDirectory root_;
  std::filesystem::path directory_;
  int process_ = -1;
  std::FILE* commands_ = nullptr;
  std::FILE* replies_ = nullptr;
  bool failed_ = false;
};

}  // namespace orvalto
